#include "platform/linux/x11_hot_keys.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace nivora {
namespace {

constexpr unsigned kLocks[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};  // Caps, Num Lock

unsigned xMask(std::uint32_t modifiers) {
    unsigned mask = 0;
    if (modifiers & kControl) mask |= ControlMask;
    if (modifiers & kAlt) mask |= Mod1Mask;
    if (modifiers & kShift) mask |= ShiftMask;
    if (modifiers & kSuper) mask |= Mod4Mask;
    return mask;
}

GdkFilterReturn keyFilter(GdkXEvent* event, GdkEvent*, gpointer self) {
    return static_cast<X11HotKeys*>(self)->pressed(*static_cast<XEvent*>(event))
               ? GDK_FILTER_REMOVE
               : GDK_FILTER_CONTINUE;
}

Display* xDisplay() {
    GdkDisplay* display = gdk_display_get_default();
    return GDK_IS_X11_DISPLAY(display) ? gdk_x11_display_get_xdisplay(display) : nullptr;
}

}  // namespace

X11HotKeys::~X11HotKeys() {
    if (filtering_) gdk_window_remove_filter(gdk_get_default_root_window(), keyFilter, this);
    Display* x = xDisplay();
    if (!x) return;
    for (const auto& [id, grab] : grabs_)
        for (unsigned lock : kLocks)
            XUngrabKey(x, int(grab.keycode), grab.mask | lock, DefaultRootWindow(x));
}

int X11HotKeys::add(int id, char key, std::uint32_t modifiers, const std::string&,
                    std::function<void()> onPress) {
    Display* x = xDisplay();
    if (!x) return BadImplementation;
    const char name[2] = {key, 0};
    const unsigned keycode = XKeysymToKeycode(x, XStringToKeysym(name));
    if (!keycode) return BadValue;
    const unsigned mask = xMask(modifiers);
    GdkDisplay* display = gdk_display_get_default();
    gdk_x11_display_error_trap_push(display);
    for (unsigned lock : kLocks)
        XGrabKey(x, int(keycode), mask | lock, DefaultRootWindow(x), False, GrabModeAsync,
                 GrabModeAsync);
    XSync(x, False);
    const int status = gdk_x11_display_error_trap_pop(display);
    grabs_[id] = Grab{keycode, mask, std::move(onPress)};
    if (!filtering_) {
        gdk_window_add_filter(gdk_get_default_root_window(), keyFilter, this);
        filtering_ = true;
    }
    return status;
}

// The action runs later from the main loop, never inside the event's handling.
bool X11HotKeys::pressed(const XEvent& event) const {
    if (event.type != KeyPress) return false;
    // Ctrl+Alt with Num Lock on arrives as 0x1C; without the 0x10 of Mod2Mask it is 0x0C, the
    // stored mask.
    const unsigned state = event.xkey.state & ~(LockMask | Mod2Mask);
    for (const auto& [id, grab] : grabs_) {
        if (grab.keycode != event.xkey.keycode || grab.mask != state) continue;
        // A copy, so the action can still run if this object goes before the main loop gets to it.
        auto* job = new std::function<void()>(grab.onPress);
        g_idle_add_full(
            G_PRIORITY_DEFAULT,
            [](gpointer j) -> gboolean {
                (*static_cast<std::function<void()>*>(j))();
                return G_SOURCE_REMOVE;
            },
            job, [](gpointer j) { delete static_cast<std::function<void()>*>(j); });
        return true;
    }
    return false;
}

}  // namespace nivora
