#pragma once
// A bitmap handed between the core and the platform: rows top-down, premultiplied ARGB32 in
// native byte order (Cairo's CAIRO_FORMAT_ARGB32), no padding between rows.
#include <cstdint>
#include <vector>

namespace nivora {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // width * height
};

}  // namespace nivora
