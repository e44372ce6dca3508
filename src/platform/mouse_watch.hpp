#pragma once
// Global left-button events, wherever the pointer is.
#include <functional>
#include <optional>
#include <vector>

#include "base/geometry.hpp"

namespace nivora {

struct MouseEvent {
    bool down = false;  // false: the button went up
    int clickCount = 1;
    Point location;  // global coordinates
};

class MouseWatch {
  public:
    virtual ~MouseWatch() = default;
    virtual void onLeftButton(std::function<void(const MouseEvent&)> handler) = 0;
};

// A window on screen as the window server lists it.
struct ListedWindow {
    Rect bounds;        // global coordinates, the frame included
    bool ours = false;  // one of this program's windows
    int layer = 0;      // 0: an ordinary window; docks and panels lie on others
    double alpha = 1;
};

// Where the pointer is and which windows lie on the screens.
class WindowServer {
  public:
    virtual ~WindowServer() = default;
    // Global coordinates.
    virtual Point pointer() const = 0;
    // The windows shown on the current workspace, the desktop's own windows left out; nothing
    // when the list cannot be read.
    virtual std::optional<std::vector<ListedWindow>> windows() const = 0;
    // Calls moved once, on the main loop, when the pointer next moves; a later call replaces a
    // waiting one. A watcher of the pointer sleeps on it while the pointer rests. False when
    // moves cannot be heard: the watcher must keep looking.
    virtual bool onNextMove(std::function<void()> moved) = 0;
};

}  // namespace nivora
