// Counts the frames shown on an X display: with a compositing manager every frame a program
// shows repaints the root window once, so the root window's damage reports count the frames of
// any program alike (nivora, its pages, xsnow).
//
//   nivora_frame_counter SECONDS   prints "<frames> <seconds>" after that many seconds
//   nivora_frame_counter SECONDS NAME
//                                  the same, counting the frames drawn into every shown
//                                  top-level window of that name (one per monitor), added up:
//                                  under Xwayland the root window is never repainted
//   nivora_frame_counter --now     prints the monotonic clock, the clock nivora logs its
//                                  first frame on
//   nivora_frame_counter --exec FILE COMMAND [ARGUMENT ...]
//                                  writes that clock to FILE, then becomes COMMAND: the moment
//                                  a program starts, inside whatever started it
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

namespace {

double monotonic() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The shown children of the root window with this name.
std::vector<Window> windowsNamed(Display* display, std::string_view name) {
    std::vector<Window> found;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        char* own = nullptr;
        if (XGetWindowAttributes(display, children[i], &attributes) &&
            attributes.map_state == IsViewable && XFetchName(display, children[i], &own) && own &&
            name == own)
            found.push_back(children[i]);
        if (own) XFree(own);
    }
    if (children) XFree(children);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::string_view(argv[1]) == "--exec") {
        FILE* file = std::fopen(argv[2], "w");
        if (!file) return 2;
        std::fprintf(file, "%.6f\n", monotonic());
        std::fclose(file);
        execvp(argv[3], argv + 3);
        return 127;
    }
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr,
                     "usage: nivora_frame_counter SECONDS [NAME] | --now | "
                     "--exec FILE COMMAND ...\n");
        return 2;
    }
    if (std::string_view(argv[1]) == "--now") {
        std::printf("%.6f\n", monotonic());
        return 0;
    }
    const double seconds = std::atof(argv[1]);
    Display* display = XOpenDisplay(nullptr);
    int eventBase = 0, errorBase = 0;
    if (!display || !XDamageQueryExtension(display, &eventBase, &errorBase)) {
        std::fprintf(stderr, "nivora_frame_counter: no display with the Damage extension\n");
        return 1;
    }
    const std::vector<Window> windows =
        argc == 3 ? windowsNamed(display, argv[2]) : std::vector{DefaultRootWindow(display)};
    if (windows.empty()) {
        std::fprintf(stderr, "nivora_frame_counter: no shown window named %s\n", argv[2]);
        return 1;
    }
    for (Window window : windows) XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);
    long frames = 0;
    const double start = monotonic();
    for (double left = seconds; left > 0; left = seconds - (monotonic() - start)) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != eventBase + XDamageNotify) continue;
            ++frames;
            // Reports come again only once the damage so far is taken away.
            XDamageSubtract(display, reinterpret_cast<XDamageNotifyEvent&>(event).damage, None,
                            None);
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        poll(&connection, 1, static_cast<int>(left * 1000) + 1);
    }
    std::printf("%ld %.3f\n", frames, monotonic() - start);
    XCloseDisplay(display);
    return 0;
}
