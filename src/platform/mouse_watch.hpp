#pragma once
// Global left-button events, wherever the pointer is.
#include <functional>

#include "platform/geometry.hpp"

namespace nivora {

struct MouseEvent {
    bool down = false;  // false: the button went up
    int clickCount = 1;
    Point location;  // global coordinates (y up)
};

class MouseWatch {
  public:
    virtual ~MouseWatch() = default;
    virtual void onLeftButton(std::function<void(const MouseEvent&)> handler) = 0;
};

}  // namespace nivora
