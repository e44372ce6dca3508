// The window manager replaced under the running program (Openbox --replace, as a user changing
// theirs does): the new one must find the program's windows with their hints, and keep them below
// the ordinary windows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "gui/command.hpp"
#include "gui/program_env.hpp"
#include "platform/linux/x11_properties.hpp"
#include "support/process.hpp"

// Last: Xlib's macros clash with names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace nivora {
namespace {

namespace fs = std::filesystem;

// The client's name in the tree under a top-level window (a window manager's frame or the client).
std::string clientName(Display* x, Window w) {
    char* own = nullptr;
    if (XFetchName(x, w, &own) && own) {
        std::string name = own;
        XFree(own);
        return name;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::string name;
    if (XQueryTree(x, w, &root, &parent, &children, &count))
        for (unsigned i = 0; i < count && name.empty(); ++i) name = clientName(x, children[i]);
    if (children) XFree(children);
    return name;
}

struct Shown {
    std::string name;
    Window top;  // the top-level window that holds it
};

// The shown top-level windows, bottom to top, by their clients' names.
std::vector<Shown> shownStack(Display* x) {
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    std::vector<Shown> stack;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) return stack;
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(x, children[i], &attributes) && attributes.map_state == IsViewable)
            stack.push_back({clientName(x, children[i]), children[i]});
    }
    if (children) XFree(children);
    return stack;
}

// Every desktop-level window of the program lies below the ordinary window.
bool oursBelow(Display* x, const std::string& ordinary) {
    const auto stack = shownStack(x);
    std::size_t ours = 0, above = 0;
    bool seenOrdinary = false;
    for (const Shown& shown : stack) {
        seenOrdinary |= shown.name == ordinary;
        if (shown.name.rfind("Nivora", 0) != 0) continue;
        ++ours;
        above += seenOrdinary;
    }
    return seenOrdinary && ours >= 2 && above == 0;
}

// The hints of the program's desktop-level windows as the window manager keeps them.
bool hintsKept(Display* x) {
    const Atom below = x11Atom(x, "_NET_WM_STATE_BELOW");
    const Atom skip = x11Atom(x, "_NET_WM_STATE_SKIP_TASKBAR");
    const auto clients = windowLongs(x, DefaultRootWindow(x), "_NET_CLIENT_LIST", XA_WINDOW);
    std::size_t ours = 0;
    for (unsigned long client : clients) {
        if (clientName(x, client).rfind("Nivora", 0) != 0) continue;
        const auto state = windowLongs(x, client, "_NET_WM_STATE", XA_ATOM);
        const auto desktop = windowLongs(x, client, "_NET_WM_DESKTOP", XA_CARDINAL);
        // On every workspace: 0xFFFFFFFF, which Xlib hands as a sign-extended long.
        const bool everywhere = desktop.size() == 1 && (desktop[0] & 0xFFFFFFFFUL) == 0xFFFFFFFFUL;
        if (!holds(state, below) || !holds(state, skip) || !everywhere) return false;
        ++ours;
    }
    return ours >= 2;
}

// For a failure's message: the stack bottom to top, and the state of each managed window.
std::string described(Display* x) {
    std::string text = "stack:";
    for (const Shown& shown : shownStack(x)) text += " [" + shown.name + "]";
    text += "\nstates:";
    for (unsigned long client :
         windowLongs(x, DefaultRootWindow(x), "_NET_CLIENT_LIST", XA_WINDOW)) {
        text += "\n  " + clientName(x, client) + ":";
        for (unsigned long atom : windowLongs(x, client, "_NET_WM_STATE", XA_ATOM)) {
            char* name = XGetAtomName(x, Atom(atom));
            text += std::string(" ") + (name ? name : "?");
            if (name) XFree(name);
        }
        for (unsigned long desktop : windowLongs(x, client, "_NET_WM_DESKTOP", XA_CARDINAL))
            text += " desktop " + std::to_string(desktop);
    }
    return text;
}

class WindowManager : public ::testing::Test, protected test::ProgramHome {
  protected:
    void SetUp() override {
        if (!fs::exists("/usr/bin/openbox")) GTEST_SKIP() << "openbox is not installed";
        x = XOpenDisplay(nullptr);
        ASSERT_NE(x, nullptr);
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        windowManager.emplace("/usr/bin/openbox", std::vector<std::string>{}, env());
        ASSERT_TRUE(test::waitUntil([&] { return windowManagerRuns(x); }));
        // An ordinary window, as any program's.
        ordinary = XCreateSimpleWindow(x, DefaultRootWindow(x), 100, 100, 400, 300, 0, 0, 0xffffff);
        XStoreName(x, ordinary, kOrdinary);
        XMapWindow(x, ordinary);
        XSync(x, False);
        home.write("Desktop/notes.txt", "x");
        nivora.emplace(test::programPath(), std::vector<std::string>{"--skip-welcome"}, env());
    }
    void TearDown() override {
        if (nivora) {
            nivora->terminate();
            EXPECT_EQ(nivora->wait(10), 0) << nivora->errorOutput();
        }
        replacement.reset();
        windowManager.reset();
        if (x) XCloseDisplay(x);
    }
    static constexpr const char* kOrdinary = "an ordinary window";
    Display* x = nullptr;
    Window ordinary = 0;
    std::optional<test::Process> windowManager, replacement, nivora;
};

TEST_F(WindowManager, AReplacementKeepsTheHintsAndOursBelowOrdinaryWindows) {
    ASSERT_TRUE(test::waitUntil([&] { return oursBelow(x, kOrdinary) && hintsKept(x); }, 90))
        << described(x);

    replacement.emplace("/usr/bin/openbox", std::vector<std::string>{"--replace"}, env());
    ASSERT_TRUE(windowManager->wait(30)) << "the first window manager did not give way";
    EXPECT_TRUE(test::waitUntil([&] { return windowManagerRuns(x); }));
    // The new manager adopts every window afresh: ours must end below the ordinary one again.
    EXPECT_TRUE(test::waitUntil([&] { return oursBelow(x, kOrdinary) && hintsKept(x); }))
        << described(x);
}

}  // namespace
}  // namespace nivora
