#include "platform/linux/x11_mouse_watch.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cmath>
#include <utility>

#include "base/log.hpp"
#include "platform/linux/x11_properties.hpp"

namespace nivora {
namespace {

const Log log{"mouse"};

// A window as it shows on the current workspace, its frame included; nothing when it does not
// show or is the desktop itself.
std::optional<ListedWindow> listed(Display* x, Window w, unsigned long workspace) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(x, w, &a) || a.map_state != IsViewable || a.override_redirect ||
        a.c_class != InputOutput)
        return std::nullopt;
    const auto types = windowLongs(x, w, "_NET_WM_WINDOW_TYPE", XA_ATOM);
    if (holds(types, x11Atom(x, "_NET_WM_WINDOW_TYPE_DESKTOP"))) return std::nullopt;
    const auto onWorkspace = windowLongs(x, w, "_NET_WM_DESKTOP", XA_CARDINAL);
    if (!onWorkspace.empty() && onWorkspace[0] != workspace && onWorkspace[0] != 0xFFFFFFFF)
        return std::nullopt;
    if (holds(windowLongs(x, w, "_NET_WM_STATE", XA_ATOM), x11Atom(x, "_NET_WM_STATE_HIDDEN")))
        return std::nullopt;
    int left = 0, top = 0;
    Window child = 0;
    XTranslateCoordinates(x, w, DefaultRootWindow(x), 0, 0, &left, &top, &child);
    // left, right, top, bottom: the title bar and borders the window manager adds.
    auto frame = windowLongs(x, w, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    frame.resize(4, 0);
    ListedWindow out;
    out.bounds = {double(left) - double(frame[0]), double(top) - double(frame[2]),
                  double(a.width + frame[0] + frame[1]), double(a.height + frame[2] + frame[3])};
    const auto pid = windowLongs(x, w, "_NET_WM_PID", XA_CARDINAL);
    out.ours = !pid.empty() && pid[0] == unsigned(getpid());
    out.layer = holds(types, x11Atom(x, "_NET_WM_WINDOW_TYPE_DOCK")) ? 1 : 0;
    const auto opacity = windowLongs(x, w, "_NET_WM_WINDOW_OPACITY", XA_CARDINAL);
    if (!opacity.empty()) out.alpha = double(opacity[0] & 0xFFFFFFFF) / 0xFFFFFFFF;
    return out;
}

}  // namespace

int ClickCounter::press(unsigned long when, Point at, const DoubleClick& rules) {
    const bool again = count_ > 0 && when >= last_ && when - last_ <= rules.time &&
                       std::abs(at.x - at_.x) <= rules.distance &&
                       std::abs(at.y - at_.y) <= rules.distance;
    count_ = again ? count_ + 1 : 1;
    last_ = when;
    at_ = at;
    return count_;
}

X11MouseWatch::X11MouseWatch() = default;

X11MouseWatch::~X11MouseWatch() {
    if (opcode_ >= 0)
        gdk_window_remove_filter(nullptr, GdkFilterFunc(&X11MouseWatch::filter), this);
}

void X11MouseWatch::onLeftButton(std::function<void(const MouseEvent&)> handler) {
    handlers_.push_back(std::move(handler));
    if (watchRaw())
        selectRaw();
    else
        log.warning("XInput 2 is missing: double-clicks on the desktop are not heard");
}

bool X11MouseWatch::onNextMove(std::function<void()> moved) {
    if (!watchRaw()) return false;
    moved_ = std::move(moved);
    selectRaw();
    return true;
}

// Once: the extension's opcode and the filter that hears its events.
bool X11MouseWatch::watchRaw() {
    if (opcode_ >= 0) return true;
    Display* x = x11Display();
    int opcode = 0, event = 0, error = 0;
    // No version query: GDK has already told the server which XInput 2 version this client
    // speaks, and the server refuses a client that asks for another one.
    if (!x || !XQueryExtension(x, "XInputExtension", &opcode, &event, &error)) return false;
    opcode_ = opcode;
    // GDK fetches a generic event's data before its filters run.
    gdk_window_add_filter(nullptr, GdkFilterFunc(&X11MouseWatch::filter), this);
    return true;
}

// Buttons while someone listens for them, motion while someone waits for it: every raw motion
// event wakes the program, so none is asked for while the pointer is not watched.
void X11MouseWatch::selectRaw() {
    unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
    if (!handlers_.empty()) {
        XISetMask(bits, XI_RawButtonPress);
        XISetMask(bits, XI_RawButtonRelease);
    }
    if (moved_) XISetMask(bits, XI_RawMotion);
    XIEventMask mask{XIAllMasterDevices, int(sizeof bits), bits};
    Display* x = x11Display();
    XISelectEvents(x, DefaultRootWindow(x), &mask, 1);
    XFlush(x);
}

int X11MouseWatch::filter(void* xevent, void*, void* data) {
    auto* self = static_cast<X11MouseWatch*>(data);
    auto* cookie = &static_cast<XEvent*>(xevent)->xcookie;
    if (cookie->type != GenericEvent || cookie->extension != self->opcode_ || !cookie->data)
        return GDK_FILTER_CONTINUE;
    if (cookie->evtype == XI_RawMotion) {
        self->moved();
        return GDK_FILTER_REMOVE;
    }
    if (cookie->evtype != XI_RawButtonPress && cookie->evtype != XI_RawButtonRelease)
        return GDK_FILTER_CONTINUE;
    const auto* raw = static_cast<XIRawEvent*>(cookie->data);
    if (raw->detail == 1) self->button(cookie->evtype == XI_RawButtonPress, raw->time);
    return GDK_FILTER_REMOVE;
}

void X11MouseWatch::moved() {
    auto waiting = std::exchange(moved_, nullptr);
    if (!waiting) return;  // motion already queued when the watch ended
    selectRaw();
    waiting();
}

void X11MouseWatch::button(bool down, unsigned long time) {
    const Point at = pointer();
    if (down) {
        GtkSettings* settings = gtk_settings_get_default();
        gint doubleTime = 400, doubleDistance = 5;
        if (settings)
            g_object_get(settings, "gtk-double-click-time", &doubleTime,
                         "gtk-double-click-distance", &doubleDistance, nullptr);
        // The rules may change while the program runs: read at each press.
        clicks_ = counter_.press(time, at,
                                 {static_cast<unsigned long>(doubleTime), double(doubleDistance)});
    }
    const auto handlers = handlers_;
    for (const auto& handler : handlers) handler({down, clicks_, at});
}

Point X11MouseWatch::pointer() const {
    Display* x = x11Display();
    if (!x) return {};
    Window root = 0, child = 0;
    int rootX = 0, rootY = 0, winX = 0, winY = 0;
    unsigned mask = 0;
    XQueryPointer(x, DefaultRootWindow(x), &root, &child, &rootX, &rootY, &winX, &winY, &mask);
    return {double(rootX), double(rootY)};
}

std::optional<std::vector<ListedWindow>> X11MouseWatch::windows() const {
    Display* x = x11Display();
    if (!x) return std::nullopt;
    GdkDisplay* display = gdk_display_get_default();
    gdk_x11_display_error_trap_push(display);  // windows may go while we look
    const auto current = windowLongs(x, DefaultRootWindow(x), "_NET_CURRENT_DESKTOP", XA_CARDINAL);
    const unsigned long workspace = current.empty() ? 0 : current[0];
    std::vector<ListedWindow> out;
    for (Window w : stackingOrder(x))
        if (auto seen = listed(x, w, workspace)) out.push_back(*seen);
    gdk_x11_display_error_trap_pop_ignored(display);
    return out;
}

}  // namespace nivora
