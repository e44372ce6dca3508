#pragma once
// Reading back what the last frame drew: how snapshots, tests and benchmarks see real pixels.
#include <cstdint>
#include <optional>
#include <vector>

namespace nivora {

struct DrawablePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // 8-bit RGBA, rows from the top, no padding
};

class DrawableReader {
  public:
    virtual ~DrawableReader() = default;
    // Waits for every frame in flight, then copies the drawable; nothing before the first frame.
    virtual std::optional<DrawablePixels> readDrawable() = 0;
};

}  // namespace nivora
