// Another program's desktop, as file managers draw theirs: one opaque window of the desktop type
// over the whole screen, in a colour nothing else on the screen has. Runs until killed.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

int main() {
    Display* x = XOpenDisplay(nullptr);
    if (!x) return 1;
    const int screen = DefaultScreen(x);
    Window window =
        XCreateSimpleWindow(x, RootWindow(x, screen), 0, 0, unsigned(DisplayWidth(x, screen)),
                            unsigned(DisplayHeight(x, screen)), 0, 0, 0xff00ff);
    XStoreName(x, window, "other desktop");
    Atom desktop = XInternAtom(x, "_NET_WM_WINDOW_TYPE_DESKTOP", False);
    XChangeProperty(x, window, XInternAtom(x, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&desktop), 1);
    XMapWindow(x, window);
    for (XEvent event;;) XNextEvent(x, &event);
}
