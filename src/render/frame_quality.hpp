#pragma once
// How finely the costly passes draw. On a software rasteriser, or once frames keep missing their
// deadline, the main picture, the front layer and the glass are drawn at a reduced size and
// stretched once onto the screen; a real GPU keeps drawing at full resolution.
#include <string_view>

#include "platform/gpu.hpp"

namespace nivora {

enum class Quality {
    adaptive,  // reduced on a software rasteriser or when frames run late
    full,      // always the drawable's own resolution
};

// Whether the device's name is one of Mesa's software rasterisers.
bool softwareRenderer(std::string_view deviceName);

// The size the costly passes draw at for a drawable, at the given scale.
DrawableSize scaledSize(DrawableSize drawable, float scale);

class FrameQuality {
  public:
    // Each side of the reduced picture against the drawable's: a quarter of the pixels.
    static constexpr float reducedScale = 0.5f;
    // Late frames in a row (a second's worth at full speed) before the picture is reduced.
    static constexpr int lateFramesToReduce = 24;

    FrameQuality() = default;
    FrameQuality(Quality quality, bool software);

    float scale() const { return reduced_ ? reducedScale : 1.0f; }
    bool reduced() const { return reduced_; }
    // A timed frame's cost on the main thread against its interval; true when this frame made
    // the picture reduced.
    bool frameTook(double seconds, double interval);

  private:
    bool adaptive_ = false;
    bool reduced_ = false;
    int late_ = 0;
};

}  // namespace nivora
