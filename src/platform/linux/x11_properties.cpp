/*
 * Reads window properties through Xlib and works out the stacking order from them. A property
 * comes back as a plain vector that is empty on a failed read, so callers test for emptiness
 * instead of error codes. The stacking order comes from the window manager's list when the manager
 * proves to be running and the list has entries, and otherwise from the root window's children.
 */
#include "platform/linux/x11_properties.hpp"

#include <X11/Xatom.h>
#include <gdk/gdkx.h>

#include <algorithm>

namespace nivora {

Display* x11Display() {
    GdkDisplay* display = gdk_display_get_default();
    return display && GDK_IS_X11_DISPLAY(display) ? gdk_x11_display_get_xdisplay(display) : nullptr;
}

Atom x11Atom(Display* x, const char* name) {
    return XInternAtom(x, name, False);
}

std::vector<unsigned long> windowLongs(Display* x, Window w, const char* name, Atom type) {
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> out;
    // Reads at most 65536 items. A property of another type gives Success with a count of 0, so
    // the result is empty too.
    if (XGetWindowProperty(x, w, x11Atom(x, name), 0, 1 << 16, False, type, &actual, &format,
                           &count, &after, &data) == Success &&
        data && format == 32) {
        auto* items = reinterpret_cast<unsigned long*>(data);
        out.assign(items, items + count);
    }
    if (data) XFree(data);
    return out;
}

bool holds(const std::vector<unsigned long>& items, unsigned long value) {
    return std::find(items.begin(), items.end(), value) != items.end();
}

// A window manager that was killed leaves its lists on the root: they hold only while the window
// it named for this check still names itself.
bool windowManagerRuns(Display* x) {
    const auto check = windowLongs(x, DefaultRootWindow(x), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    return !check.empty() &&
           holds(windowLongs(x, Window(check[0]), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW), check[0]);
}

std::vector<Window> stackingOrder(Display* x) {
    const Window root = DefaultRootWindow(x);
    if (windowManagerRuns(x)) {
        auto clients = windowLongs(x, root, "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
        if (!clients.empty()) return {clients.begin(), clients.end()};
    }
    Window rootBack = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<Window> out;
    // The server lists children bottom to top, the same order as the manager's list.
    if (XQueryTree(x, root, &rootBack, &parent, &children, &count))
        out.assign(children, children + count);
    if (children) XFree(children);
    return out;
}

}  // namespace nivora
