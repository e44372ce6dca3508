/*
 * Counts how often a window is redrawn, using the X Damage extension on a connection of its own.
 * The constructors settle on a window, by name or by id, and attach a damage object to it; count()
 * then tallies its notifications for a given time. Without a display, window or extension there is
 * no damage object and the count is 0.
 */
#include "gui/frame_counter.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <chrono>

#include "gui/command.hpp"

namespace nivora::test {
namespace {

// The shown child of the root window with this name.
Window findWindow(Display* x, const std::string& name) {
    Window root, parent, *children = nullptr, found = 0;
    unsigned count = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) return 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        XWindowAttributes attributes;
        char* own = nullptr;
        // XFetchName leaves the name null for a window that has none, and such windows are
        // skipped.
        if (!XGetWindowAttributes(x, children[i], &attributes) ||
            attributes.map_state != IsViewable || !XFetchName(x, children[i], &own) || !own)
            continue;
        if (name == own) found = children[i];
        XFree(own);
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

FrameCounter::FrameCounter(const std::string& display, const std::string& windowName)
    : x_(XOpenDisplay(display.c_str())) {
    Window window = 0;
    if (x_) waitUntil([&] { return (window = findWindow(x_, windowName)) != 0; });
    // Still 0 if no window turned up, in which case watch() attaches nothing.
    watch(window);
}

FrameCounter::FrameCounter(const std::string& display, unsigned long window)
    : x_(XOpenDisplay(display.c_str())) {
    watch(window);
}

// The handler is set for the whole process; Xlib's default one would end it on the first error.
void FrameCounter::watch(unsigned long window) {
    // Windows come and go while they are looked at (and the damage goes with its window): the
    // errors that makes are no failure of the test.
    XSetErrorHandler(+[](Display*, XErrorEvent*) { return 0; });
    int error = 0;
    if (!x_ || !window || !XDamageQueryExtension(x_, &damageEvent_, &error)) return;
    damage_ = XDamageCreate(x_, window, XDamageReportNonEmpty);
    XSync(x_, False);
}

FrameCounter::~FrameCounter() {
    if (!x_) return;
    if (damage_) XDamageDestroy(x_, damage_);
    XCloseDisplay(x_);
}

int FrameCounter::count(double seconds) {
    if (!damage_) return 0;
    // Whatever was drawn before now is not counted.
    XDamageSubtract(x_, damage_, 0, 0);
    // Waits for the server to handle the subtraction and throws away the events queued until then.
    XSync(x_, True);
    int frames = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (auto now = std::chrono::steady_clock::now(); now < end;
         now = std::chrono::steady_clock::now()) {
        pollfd connection{ConnectionNumber(x_), POLLIN, 0};
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - now);
        // Sleeps only when no event is already queued, as poll() sees just the socket. The added
        // millisecond makes up for truncation: with 0.4 ms left it waits 1 ms instead of spinning
        // on 0.
        if (!XPending(x_)) poll(&connection, 1, int(left.count()) + 1);
        while (XPending(x_)) {
            XEvent event;
            XNextEvent(x_, &event);
            if (event.type != damageEvent_ + XDamageNotify) continue;
            ++frames;
            // The server reports only when the damage goes from empty to non-empty, so it must be
            // emptied for the next frame to be reported. Drawing that lands before this is part of
            // the same frame.
            XDamageSubtract(x_, damage_, 0, 0);
        }
    }
    return frames;
}

}  // namespace nivora::test
