#pragma once
#include <functional>
#include <vector>

#include "base/geometry.hpp"

namespace nivora {

struct Screen {
    Rect frame;         // the whole monitor, global coordinates
    Rect visibleFrame;  // its work area: without panels and docks
    double scale = 1;   // device pixels per point
    // Clear windows blend with what lies under them: a compositing manager runs.
    bool composited = true;
    bool operator==(const Screen&) const = default;
};

class Screens {
  public:
    virtual ~Screens() = default;
    // The first screen is the main one.
    virtual std::vector<Screen> list() const = 0;
    // When the list changes, what the screens can show included.
    virtual void onChange(std::function<void()> handler) = 0;
};

// The main screen's top left, from which the shelves and icon places files measure, so that what
// they hold keeps its meaning wherever the monitors lie; the X origin without a screen.
inline Point mainOrigin(const std::vector<Screen>& screens) {
    return screens.empty() ? Point{} : screens.front().frame.origin();
}

}  // namespace nivora
