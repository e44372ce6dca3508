/*
 * Works out which watched areas are covered by windows, and reports when the answer changes. An
 * event on the root window, or a new watch, starts a short timer; when it fires, the window stack
 * is read bottom to top, windows that do not count are dropped, and each area is tested against
 * the rest. Both the event filter and the timer hold a bare pointer to the object, so the
 * destructor removes them.
 */
#include "platform/linux/x11_window_stack.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <unistd.h>

#include <optional>
#include <vector>

#include "platform/linux/x11_properties.hpp"
#include "platform/screen_cover.hpp"

namespace nivora {
namespace {

// The window as it stands on the current workspace, or nothing when it does not count.
std::optional<StackedWindow> stacked(Display* x, Window w, unsigned long desktop) {
    XWindowAttributes attributes;
    // Override-redirect windows are menus, tooltips and the like, which the window manager leaves
    // alone; input-only windows show nothing.
    if (!XGetWindowAttributes(x, w, &attributes) || attributes.map_state != IsViewable ||
        attributes.override_redirect || attributes.c_class != InputOutput)
        return std::nullopt;
    if (holds(windowLongs(x, w, "_NET_WM_PID", XA_CARDINAL), unsigned(getpid())))
        return std::nullopt;
    const auto types = windowLongs(x, w, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    if (holds(types, x11Atom(x, "_NET_WM_WINDOW_TYPE_DESKTOP")) ||
        holds(types, x11Atom(x, "_NET_WM_WINDOW_TYPE_DOCK")))
        return std::nullopt;
    const auto onDesktop = windowLongs(x, w, "_NET_WM_DESKTOP", XA_CARDINAL);
    // 0xFFFFFFFF stands for all workspaces; a window without the property counts as being on this
    // one.
    if (!onDesktop.empty() && onDesktop[0] != desktop && onDesktop[0] != 0xFFFFFFFF)
        return std::nullopt;
    const auto state = windowLongs(x, w, "_NET_WM_STATE", XA_ATOM);
    if (holds(state, x11Atom(x, "_NET_WM_STATE_HIDDEN"))) return std::nullopt;
    int left = 0, top = 0;
    Window child = 0;
    // The attributes' own x and y are relative to the parent, often a window manager's frame, so
    // the window's corner is translated to root coordinates.
    XTranslateCoordinates(x, w, DefaultRootWindow(x), 0, 0, &left, &top, &child);
    StackedWindow out;
    out.frame = {double(left), double(top), double(attributes.width), double(attributes.height)};
    out.fullScreen = holds(state, x11Atom(x, "_NET_WM_STATE_FULLSCREEN"));
    out.maximized = holds(state, x11Atom(x, "_NET_WM_STATE_MAXIMIZED_VERT")) &&
                    holds(state, x11Atom(x, "_NET_WM_STATE_MAXIMIZED_HORZ"));
    return out;
}

GdkFilterReturn rootFilter(GdkXEvent* event, GdkEvent*, gpointer self) {
    const int type = static_cast<XEvent*>(event)->type;
    if (type == PropertyNotify || type == ConfigureNotify || type == MapNotify ||
        type == UnmapNotify || type == DestroyNotify)
        static_cast<X11WindowStack*>(self)->stackChanged();
    return GDK_FILTER_CONTINUE;
}

}  // namespace

X11WindowStack::X11WindowStack() {
    GdkWindow* root = gdk_get_default_root_window();
    // Setting the events replaces the mask, so those GDK already asked for are kept.
    gdk_window_set_events(root, GdkEventMask(gdk_window_get_events(root) |
                                             GDK_PROPERTY_CHANGE_MASK | GDK_SUBSTRUCTURE_MASK));
    gdk_window_add_filter(root, rootFilter, this);
}

X11WindowStack::~X11WindowStack() {
    gdk_window_remove_filter(gdk_get_default_root_window(), rootFilter, this);
    if (pending_) g_source_remove(pending_);
}

X11WindowStack::WatchId X11WindowStack::watch(const Rect& area, Covered covered) {
    const WatchId id = ++next_;
    watches_[id] = Watch{area, std::move(covered)};
    stackChanged();
    return id;
}

void X11WindowStack::unwatch(WatchId id) {
    watches_.erase(id);
}

// Changes come in bursts (a window dragged, a workspace switched): one look after they settle.
void X11WindowStack::stackChanged() {
    // A running timer is not restarted: changes at 0, 50 and 140 ms share the look at 150, and one
    // at 160 leads to a look at 310.
    if (pending_ || watches_.empty()) return;
    pending_ = g_timeout_add(
        150,
        [](gpointer self) -> gboolean {
            auto* stack = static_cast<X11WindowStack*>(self);
            // Cleared first, so that a callback that adds a watch can start a new timer.
            stack->pending_ = 0;
            stack->recompute();
            return G_SOURCE_REMOVE;
        },
        this);
}

void X11WindowStack::recompute() {
    Display* x = x11Display();
    if (!x) return;
    GdkDisplay* display = gdk_display_get_default();
    gdk_x11_display_error_trap_push(display);  // windows may go while we look
    const auto current = windowLongs(x, DefaultRootWindow(x), "_NET_CURRENT_DESKTOP", XA_CARDINAL);
    const unsigned long desktop = current.empty() ? 0 : current[0];
    std::vector<StackedWindow> windows;
    for (Window w : stackingOrder(x))
        if (auto seen = stacked(x, w, desktop)) windows.push_back(*seen);
    gdk_x11_display_error_trap_pop_ignored(display);
    for (auto& [id, watch] : watches_) {
        const int covered = screenCovered(watch.area, windows) ? 1 : 0;
        // A new watch has -1 here, which equals neither 0 nor 1, so it gets its first report even
        // when uncovered.
        if (covered == watch.last) continue;
        watch.last = covered;
        watch.covered(covered == 1);
    }
}

}  // namespace nivora
