#pragma once
// Global hot keys: XGrabKey on the root window, once for each combination of Num Lock and Caps
// Lock so that the keys work whatever those locks say. A key another client holds fails with the
// X error's code (BadAccess).
#include <map>

#include "platform/hot_keys.hpp"

typedef union _XEvent XEvent;

namespace nivora {

class X11HotKeys : public HotKeys {
  public:
    X11HotKeys() = default;
    ~X11HotKeys() override;
    X11HotKeys(const X11HotKeys&) = delete;
    X11HotKeys& operator=(const X11HotKeys&) = delete;

    int add(int id, char key, std::uint32_t modifiers, const std::string& description,
            std::function<void()> onPress) override;
    // Seen by the root window's event filter: true for a press of one of the keys.
    bool pressed(const XEvent& event) const;

  private:
    struct Grab {
        unsigned keycode;
        unsigned mask;
        std::function<void()> onPress;
    };
    std::map<int, Grab> grabs_;
    bool filtering_ = false;
};

}  // namespace nivora
