// The window stack as the program reads it: a window manager killed on a display leaves its lists
// on the root, and a program that trusted them would never see a window mapped after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gui/own_display.hpp"
#include "platform/linux/x11_properties.hpp"

// Last: its macros (None, Bool) clash with the names above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace nivora {
namespace {

int ignoreErrors(Display*, XErrorEvent*) {
    return 0;
}

void setWindows(Display* x, Window on, const char* name, std::vector<Window> windows) {
    std::vector<long> items(windows.begin(), windows.end());
    XChangeProperty(x, on, x11Atom(x, name), XA_WINDOW, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(items.data()), int(items.size()));
}

bool lists(const std::vector<Window>& stack, Window w) {
    return std::find(stack.begin(), stack.end(), w) != stack.end();
}

TEST(WindowStack, TheListsOfAWindowManagerThatDiedAreNotTrusted) {
    test::OwnDisplay own(320, 240);
    ASSERT_FALSE(own.name().empty());
    Display* x = XOpenDisplay(own.name().c_str());
    ASSERT_NE(x, nullptr);
    XSetErrorHandler(ignoreErrors);
    const Window root = DefaultRootWindow(x);
    auto window = [&] {
        Window w = XCreateSimpleWindow(x, root, 0, 0, 100, 100, 0, 0, 0);
        XMapWindow(x, w);
        return w;
    };
    // A window manager as it runs: its check window names itself, and it keeps the stack.
    const Window check = window(), managed = window();
    setWindows(x, check, "_NET_SUPPORTING_WM_CHECK", {check});
    setWindows(x, root, "_NET_SUPPORTING_WM_CHECK", {check});
    setWindows(x, root, "_NET_CLIENT_LIST_STACKING", {managed});
    XSync(x, False);
    EXPECT_EQ(stackingOrder(x), std::vector<Window>{managed});

    // Killed, it took its check window and left its lists.
    XDestroyWindow(x, check);
    const Window later = window();
    XSync(x, False);
    const auto stack = stackingOrder(x);
    EXPECT_TRUE(lists(stack, later));
    EXPECT_TRUE(lists(stack, managed));
    XCloseDisplay(x);
}

}  // namespace
}  // namespace nivora
