/*
 * Picks the factor by which both sides of the costly passes shrink. The constructor derives one
 * from the pixel budget, but starts there only when adaptive on a software rasteriser; frameTook
 * then lowers it after late frames. Nothing here raises it again.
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

int softwareRenderThreads(unsigned cores) {
    return static_cast<int>(std::clamp(cores, 1u, 4u));
}

double pixelBudgetBeside(double pixels, double mainPixels, double budget) {
    // Negated so that NaN also falls back to the budget.
    if (!(pixels > 0) || !(mainPixels > 0)) return budget;
    return std::min(budget, pixels * std::min(1.0, budget / mainPixels));
}

DrawableSize scaledSize(DrawableSize drawable, float scale) {
    if (scale >= 1) return drawable;
    auto side = [scale](int pixels) {
        return std::max(1, static_cast<int>(std::lround(pixels * double(scale))));
    };
    return {side(drawable.width), side(drawable.height)};
}

FrameQuality::FrameQuality(Quality quality, bool software, DrawableSize drawable, double budget)
    : adaptive_(quality == Quality::adaptive) {
    const double pixels = std::max(1.0, double(drawable.width) * double(drawable.height));
    // The root spreads the pixel ratio over two sides: 1440 x 900 against 324000 gives 0.5.
    budgetScale_ = std::clamp(static_cast<float>(std::sqrt(budget / pixels)), smallestScale, 1.0f);
    if (adaptive_ && software) scale_ = budgetScale_;
}

bool FrameQuality::frameTook(double seconds, double interval) {
    if (!adaptive_ || scale_ <= smallestScale) return false;
    // One frame on time restarts the count.
    late_ = seconds > interval ? late_ + 1 : 0;
    if (late_ < lateFramesToReduce) return false;
    late_ = 0;
    // The first step drops at least to the budget's scale: from 1 with 0.5 it goes to 0.5, then
    // 0.4.
    scale_ = std::max(smallestScale, std::min(scale_ * stepDown, budgetScale_));
    return true;
}

}  // namespace nivora
