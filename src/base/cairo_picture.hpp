#pragma once
// Between Cairo image surfaces and the platform's pictures, and out to PNG.
#include <cairo.h>

#include <memory>
#include <string>

#include "base/expected.hpp"
#include "base/picture.hpp"

namespace nivora {

struct SurfaceRelease {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

struct ContextRelease {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Context = std::unique_ptr<cairo_t, ContextRelease>;

// An ARGB32 surface of the given size, transparent; nothing when Cairo refuses it.
Surface makeSurface(int width, int height);
Surface surfaceOf(const Picture& picture);
Picture pictureOf(cairo_surface_t* surface);
// The surface as PNG bytes.
Expected<std::string> pngBytes(cairo_surface_t* surface);
// Adds a closed rectangle with rounded corners to the current path.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);

}  // namespace nivora
