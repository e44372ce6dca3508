/*
 * Picks the drawing resolution: adaptive quality starts reduced on a software renderer or switches
 * in frameTook(), and scaledSize() turns a scale into pixels.
 */
#include "render/frame_quality.hpp"

#include <algorithm>
#include <cmath>

namespace nivora {

bool softwareRenderer(std::string_view deviceName) {
    for (std::string_view name : {"llvmpipe", "softpipe", "swrast"})
        if (deviceName.find(name) != std::string_view::npos) return true;
    return false;
}

DrawableSize scaledSize(DrawableSize drawable, float scale) {
    if (scale >= 1) return drawable;
    auto side = [scale](int pixels) {
        // Halves round up, so 1081 at 0.5 gives 541.
        return std::max(1, static_cast<int>(std::lround(pixels * double(scale))));
    };
    return {side(drawable.width), side(drawable.height)};
}

FrameQuality::FrameQuality(Quality quality, bool software)
    : adaptive_(quality == Quality::adaptive), reduced_(adaptive_ && software) {}

bool FrameQuality::frameTook(double seconds, double interval) {
    if (!adaptive_ || reduced_) return false;
    // One frame on time restarts the count; once reduced, the check above keeps it so.
    late_ = seconds > interval ? late_ + 1 : 0;
    reduced_ = late_ >= lateFramesToReduce;
    return reduced_;
}

}  // namespace nivora
