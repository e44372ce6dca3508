#pragma once
// The scene picture fitted onto a drawable as the plate program fits it, drawn on the processor:
// a window's first picture, shown before a software rasteriser has compiled any program.
#include "platform/drawable_reader.hpp"
#include "platform/gpu.hpp"
#include "render/picture.hpp"

namespace nivora {

// Scaled to the drawable's height, centred, moved sideways by shift picture pixels, and its
// edges mirrored outwards where it is narrower than the drawable; read linearly, as a sampler
// without mipmaps reads it. Opaque.
DrawablePixels plateStill(const RgbaPicture& plate, DrawableSize size, float shift);

}  // namespace nivora
