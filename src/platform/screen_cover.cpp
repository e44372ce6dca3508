/*
 * Decides whether a single window hides a screen; partial covers by several windows are not added
 * up.
 */
#include "platform/screen_cover.hpp"

#include <algorithm>

namespace nivora {
namespace {

double overlap(const Rect& a, const Rect& b) {
    // Negative when the rectangles lie apart. Both signs are tested before multiplying, as two
    // negatives would give a positive area.
    const double w = std::min(a.right(), b.right()) - std::max(a.x, b.x);
    const double h = std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
    return w > 0 && h > 0 ? w * h : 0;
}

bool covers(const Rect& screen, const StackedWindow& window) {
    const Rect& f = window.frame;
    if ((window.fullScreen || window.maximized) && screen.contains(f.centre())) return true;
    return overlap(screen, f) >= 0.9 * screen.width * screen.height;
}

}  // namespace

bool screenCovered(const Rect& screen, const std::vector<StackedWindow>& windows) {
    // An empty screen would make the threshold 0, which even a window with no overlap reaches.
    if (screen.width <= 0 || screen.height <= 0) return false;
    return std::any_of(windows.begin(), windows.end(),
                       [&](const StackedWindow& w) { return covers(screen, w); });
}

}  // namespace nivora
