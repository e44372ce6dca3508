#pragma once
// How finely the costly passes draw. On a software rasteriser the main picture, the front layer
// and the glass are drawn at a size whose pixel count stays near a fixed budget, and stretched
// once onto the screen; whenever frames keep missing their deadline the size steps down. A real
// GPU draws at full resolution until its frames run late.
#include <string_view>

#include "platform/gpu.hpp"

namespace nivora {

enum class Quality {
    adaptive,  // reduced on a software rasteriser or when frames run late
    full,      // always the drawable's own resolution
};

// Whether the device's name is one of Mesa's software rasterisers.
bool softwareRenderer(std::string_view deviceName);

// llvmpipe's render threads on a machine with this many cores. It starts one a core, and past
// four their hand-offs cost more CPU than they share out: a 1440 x 900 frame took 23 ms of CPU
// on 15 threads, 20 on 4, 19 on 2, while four still keep a 4K frame within its interval.
int softwareRenderThreads(unsigned cores);

// The pixels a software rasteriser draws a monitor's costly passes at beside the main monitor
// (both in device pixels): never finer than the main monitor's picture, whose budget would
// otherwise make a smaller monitor cost as much as the main one for a sharpness that one lacks,
// and never past the budget.
double pixelBudgetBeside(double pixels, double mainPixels, double budget);

// The size the costly passes draw at for a drawable, at the given scale.
DrawableSize scaledSize(DrawableSize drawable, float scale);

class FrameQuality {
  public:
    // Pixels a software rasteriser draws the costly passes at: half of 1440 x 900 each way.
    static constexpr double pixelBudget = 720.0 * 450.0;
    // Below a quarter each way the stretched picture turns to mush.
    static constexpr float smallestScale = 0.25f;
    // Each step down after late frames keeps this much of each side.
    static constexpr float stepDown = 0.8f;
    // Late frames in a row (a second's worth at full speed) before the picture is reduced.
    static constexpr int lateFramesToReduce = 24;

    FrameQuality() = default;
    FrameQuality(Quality quality, bool software, DrawableSize drawable,
                 double budget = pixelBudget);

    float scale() const { return scale_; }
    bool reduced() const { return scale_ < 1; }
    // A timed frame's cost on the main thread against its interval; true when this frame made
    // the picture smaller.
    bool frameTook(double seconds, double interval);

  private:
    bool adaptive_ = false;
    float budgetScale_ = 1;  // the scale that keeps the drawn pixels within the budget
    float scale_ = 1;
    int late_ = 0;
};

}  // namespace nivora
