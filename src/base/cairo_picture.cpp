/*
 * Copies pixels between Cairo image surfaces and pictures, encodes surfaces as PNG and draws
 * rounded rectangles. Both copies treat a pixel as 4 bytes and move them unchanged, so channel
 * order and premultiplied alpha stay as Cairo has them.
 */
#include "base/cairo_picture.hpp"

#include <cstring>
#include <numbers>

namespace nivora {

Surface makeSurface(int width, int height) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Cairo reports failure through an error surface, not a null pointer, so the status has to be
    // asked; the owner s releases that surface.
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    return s;
}

Surface surfaceOf(const Picture& picture) {
    Surface s = makeSurface(picture.width, picture.height);
    // The pixel count must match the size, or the row copies would read past the end.
    if (!s || picture.pixels.size() != std::size_t(picture.width) * std::size_t(picture.height))
        return nullptr;
    // Cairo requires a flush before its memory is touched directly and mark_dirty afterwards, so
    // that it notices the new pixels.
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    // The stride is in bytes and may exceed width * 4, hence the copy row by row.
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(data + std::size_t(y) * stride, &picture.pixels[std::size_t(y) * picture.width],
                    std::size_t(picture.width) * 4);
    cairo_surface_mark_dirty(s.get());
    return s;
}

// The surface must be an image surface with 4 bytes per pixel.
Picture pictureOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Picture p{cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface), {}};
    p.pixels.resize(std::size_t(p.width) * std::size_t(p.height));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < p.height; ++y)
        std::memcpy(&p.pixels[std::size_t(y) * p.width], data + std::size_t(y) * stride,
                    std::size_t(p.width) * 4);
    return p;
}

Expected<std::string> pngBytes(cairo_surface_t* surface) {
    std::string out;
    // Without captures the lambda converts to the C callback Cairo expects; the string travels as
    // the closure.
    auto write = [](void* closure, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, write, &out);
    if (status != CAIRO_STATUS_SUCCESS)
        return fail(ErrorKind::encode, std::string("PNG: ") + cairo_status_to_string(status));
    return out;
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    const double pi = std::numbers::pi;
    // Prevents a line from the current point to the first corner.
    cairo_new_sub_path(cr);
    // With y pointing down, -pi/2 is the top and the arcs run clockwise; cairo_arc adds the
    // straight edges between them. For a 100 by 40 rectangle at the origin with radius 10, this
    // one goes from (90, 0) to (100, 10).
    cairo_arc(cr, x + w - radius, y + radius, radius, -pi / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, pi / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, pi / 2, pi);
    cairo_arc(cr, x + radius, y + radius, radius, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

}  // namespace nivora
