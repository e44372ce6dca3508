#pragma once
// The mouse as X11 shows it to a program that only watches: raw left-button events from the
// root window through XInput 2 (they come whatever window is under the pointer), counted into
// double clicks by GTK's double-click time and distance; raw motion, asked for only while
// someone waits for the next move; the pointer; and the window stack
// (_NET_CLIENT_LIST_STACKING, or the root window's children without a window manager).
#include <functional>
#include <vector>

#include "platform/mouse_watch.hpp"

namespace nivora {

struct DoubleClick {
    unsigned long time = 400;  // ms
    double distance = 5;       // pixels either way
};

// Presses one after another within the double-click time and distance count up.
class ClickCounter {
  public:
    // when: the server's time in ms.
    int press(unsigned long when, Point at, const DoubleClick& rules);

  private:
    int count_ = 0;
    unsigned long last_ = 0;
    Point at_;
};

class X11MouseWatch : public MouseWatch, public WindowServer {
  public:
    X11MouseWatch();
    ~X11MouseWatch() override;
    X11MouseWatch(const X11MouseWatch&) = delete;
    X11MouseWatch& operator=(const X11MouseWatch&) = delete;

    void onLeftButton(std::function<void(const MouseEvent&)> handler) override;
    Point pointer() const override;
    std::optional<std::vector<ListedWindow>> windows() const override;
    bool onNextMove(std::function<void()> moved) override;

  private:
    static int filter(void* xevent, void* event, void* self);
    void button(bool down, unsigned long time);
    void moved();
    bool watchRaw();
    void selectRaw();

    std::vector<std::function<void(const MouseEvent&)>> handlers_;
    std::function<void()> moved_;  // waits for the next move
    int opcode_ = -1;              // XInput's major opcode; -1 until the filter is in place
    ClickCounter counter_;
    int clicks_ = 1;  // of the press in progress
};

}  // namespace nivora
