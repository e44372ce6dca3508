#include "render/plate_still.hpp"

#include <algorithm>
#include <cmath>
#include <future>

namespace nivora {
namespace {

// The two texels a linear read blends, and the second's weight in 256ths.
struct Tap {
    int first = 0, second = 0;
    int weight = 0;
};

Tap tapAt(float at, int size) {
    const float texel = at - 0.5f;
    const float whole = std::floor(texel);
    const int i = static_cast<int>(whole);
    return {std::clamp(i, 0, size - 1), std::clamp(i + 1, 0, size - 1),
            static_cast<int>(std::lround((texel - whole) * 256))};
}

// Where the column at x reads the picture, in its pixels: inside the scaled picture straight,
// beyond it back and forth over the outermost E pixels.
float sourceX(float x, float left, float k, float width) {
    const float right = left + width * k;
    const float E = std::min(380.0f, 0.18f * width);
    const float span = E * k;
    if (x >= left && x <= right) return (x - left) / k;
    const float d = x < left ? left - x : x - right;
    const float i = std::floor(d / span);
    const float f = (d - i * span) / span;
    const bool forth = std::fmod(i, 2.0f) == 0;
    if (x < left) return forth ? f * E : (1 - f) * E;
    return forth ? width - f * E : (width - E) + f * E;
}

}  // namespace

DrawablePixels plateStill(const RgbaPicture& plate, DrawableSize size, float shift) {
    DrawablePixels still{size.width, size.height, {}};
    if (size.width <= 0 || size.height <= 0 || plate.width <= 0 || plate.height <= 0) return still;
    still.rgba.resize(std::size_t(size.width) * size.height * 4);
    const float k = float(size.height) / float(plate.height);
    const float left = (size.width - plate.width * k) / 2 + shift * k;
    std::vector<Tap> columns(size.width);
    for (int x = 0; x < size.width; ++x)
        columns[x] = tapAt(sourceX(x + 0.5f, left, k, float(plate.width)), plate.width);

    // Rows from first to end: each blends its two picture rows into one, then reads that
    // across. Two halves on two cores.
    auto drawRows = [&](int first, int end) {
        const std::size_t stride = std::size_t(plate.width) * 4;
        std::vector<std::uint16_t> blended(std::size_t(plate.width) * 3);
        for (int y = first; y < end; ++y) {
            const Tap row =
                tapAt((y + 0.5f) / float(size.height) * float(plate.height), plate.height);
            const std::uint8_t* top = plate.rgba.data() + row.first * stride;
            const std::uint8_t* bottom = plate.rgba.data() + row.second * stride;
            for (int x = 0; x < plate.width; ++x) {
                for (int c = 0; c < 3; ++c) {
                    blended[x * 3 + c] = std::uint16_t(top[x * 4 + c] * (256 - row.weight) +
                                                       bottom[x * 4 + c] * row.weight);
                }
            }
            std::uint8_t* out = still.rgba.data() + std::size_t(y) * size.width * 4;
            for (const Tap& column : columns) {
                const std::uint16_t* a = &blended[column.first * 3];
                const std::uint16_t* b = &blended[column.second * 3];
                for (int c = 0; c < 3; ++c)
                    *out++ = std::uint8_t(
                        (a[c] * (256 - column.weight) + b[c] * column.weight + 32768) >> 16);
                *out++ = 255;
            }
        }
    };
    const int half = size.height / 2;
    auto topHalf = std::async(std::launch::async, drawRows, 0, half);
    drawRows(half, size.height);
    topHalf.get();
    return still;
}

}  // namespace nivora
