/*
 * Advances the animation clock and eases zoom and side towards their targets. tick() gives the
 * step that ease() takes, while chooseSide() sets a new side target only after a delay and a
 * second check.
 */
#include "render/globe_motion.hpp"

#include <algorithm>
#include <cmath>

namespace nivora {
namespace {

// Moves value towards target; snaps when it comes within the tolerance.
void approach(float& value, float target, float step, float tolerance) {
    value += step;
    if (std::abs(target - value) < tolerance) value = target;
}

}  // namespace

GlobeMotion::GlobeMotion(MainLoop& main, const GlobeSettings& settings, const Field& field,
                         const std::vector<Rect>& icons)
    : main_(main), settings_(settings), field_(field), icons_(icons) {}

float GlobeMotion::tick(double now) {
    // A gap of 3 seconds counts as 0.1, so nothing leaps after a stall, and a clock that steps
    // back counts as 0.
    const float dt = static_cast<float>(std::clamp(now - last_, 0.0, 0.1));
    last_ = now;
    time_ += dt;
    return dt;
}

void GlobeMotion::ease(float dt) {
    // Exponential easing: at 1/24 s a frame covers about 15% of the remaining way.
    approach(zoom_, zoomTarget_, (zoomTarget_ - zoom_) * (1 - std::exp(-4 * dt)), 0.002f);
    if (std::abs(side_ - sideTarget_) > 0.002f) {
        // Slower than the zoom: about 5% of the way at 1/24 s.
        approach(side_, sideTarget_,
                 std::clamp(sideTarget_ - side_, -1.0f, 1.0f) * std::min(1.2f * dt, 1.0f), 0.002f);
    }
}

int GlobeMotion::bestSide() const {
    if (!settings_.avoid || settings_.manual || icons_.empty()) return 0;
    return nivora::bestSide({field_.W, field_.H, zoomTarget_, static_cast<int>(sideTarget_)},
                            icons_);
}

void GlobeMotion::chooseSide() {
    const int side = bestSide();
    if (side == static_cast<int>(sideTarget_)) {
        pendingSide_.reset();
        return;
    }
    pendingSide_ = side;
    main_.after(1.5, guard_.wrap([this, side] {
        // A side chosen since, or a cleared one, makes this job void.
        if (pendingSide_ != side) return;
        pendingSide_.reset();
        if (bestSide() == side) sideTarget_ = static_cast<float>(side);
    }));
}

}  // namespace nivora
