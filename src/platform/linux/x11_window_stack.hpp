#pragma once
// Watches the X11 window stack and tells each registered screen area whether other programs'
// windows cover it: the window manager's client list (_NET_CLIENT_LIST_STACKING with each
// client's _NET_WM_STATE and workspace), or the root window's mapped children where no window
// manager keeps one. Windows of this process, desktop and dock windows do not count.
#include <functional>
#include <map>

#include "base/geometry.hpp"

namespace nivora {

class X11WindowStack {
  public:
    using Covered = std::function<void(bool covered)>;
    using WatchId = unsigned;

    X11WindowStack();
    ~X11WindowStack();
    X11WindowStack(const X11WindowStack&) = delete;
    X11WindowStack& operator=(const X11WindowStack&) = delete;

    // area in root window pixels; covered is called on each change, first with the state now.
    WatchId watch(const Rect& area, Covered covered);
    void unwatch(WatchId id);

    // For the root window's event filter: a change of the stack was seen.
    void stackChanged();

  private:
    struct Watch {
        Rect area;
        Covered covered;
        int last = -1;  // unknown until the first report
    };
    void recompute();

    std::map<WatchId, Watch> watches_;
    WatchId next_ = 0;
    unsigned pending_ = 0;  // the coalescing timeout, while one waits
};

}  // namespace nivora
