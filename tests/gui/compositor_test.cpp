// The compositing manager stopping and starting under the running program: a window with alpha
// shows black without one, so the clear windows are made again without alpha (or not at all) and
// come back clear when compositing returns.
#include <gtest/gtest.h>

#include <optional>

#include "gui/command.hpp"
#include "gui/program_env.hpp"
#include "support/process.hpp"
#include "support/root_screenshot.hpp"

// Last: Xlib's macros clash with names in the headers above.
#include <X11/Xlib.h>

namespace nivora {
namespace {

// The depth of the shown top-level window of this name, 0 when none shows.
int shownDepth(const std::string& name) {
    Display* x = XOpenDisplay(nullptr);
    if (!x) return 0;
    // A window may go between listing and asking: the answer is then no window.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    int depth = 0;
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count))
        for (unsigned i = 0; i < count && !depth; ++i) {
            char* title = nullptr;
            XWindowAttributes attributes{};
            if (!XFetchName(x, children[i], &title) || !title) continue;
            if (name == title && XGetWindowAttributes(x, children[i], &attributes) &&
                attributes.map_state == IsViewable)
                depth = attributes.depth;
            XFree(title);
        }
    if (children) XFree(children);
    XCloseDisplay(x);
    return depth;
}

// Some of the icons' own outlines; a box of black around each of three icons is 1.6%.
constexpr double kMostBlack = 0.002;

// The share of the screen that is pure black: what clear pixels show without a compositor.
double blackShare() {
    const auto shot = test::rootScreenshot();
    if (!shot || shot->rgba.empty()) return 1;
    std::size_t black = 0;
    for (std::size_t i = 0; i + 4 <= shot->rgba.size(); i += 4)
        black += shot->rgba[i] == 0 && shot->rgba[i + 1] == 0 && shot->rgba[i + 2] == 0;
    return double(black) / double(shot->rgba.size() / 4);
}

class Compositor : public ::testing::Test, protected test::ProgramHome {
  protected:
    void SetUp() override {
        for (const char* name : {"notes.txt", "Budget.ods", "snowman.png"})
            home.write("Desktop/" + std::string(name), "x");
        compositor.emplace("/usr/bin/xcompmgr", std::vector<std::string>{});
        nivora.emplace(test::programPath(), std::vector<std::string>{"--skip-welcome"}, env());
    }
    void TearDown() override {
        nivora->terminate();
        EXPECT_EQ(nivora->wait(10), 0) << nivora->errorOutput();
    }
    // The icons on a clear window with alpha, over a wallpaper that shows. (The snow's window
    // maps only once it has something to draw.)
    bool clearUnderCompositing() { return shownDepth(kIcons) == 32 && blackShare() < kMostBlack; }
    static constexpr const char* kIcons = "Nivora desktop icons";
    static constexpr const char* kSnow = "Nivora snow";
    std::optional<test::Process> compositor, nivora;
};

TEST_F(Compositor, ClearWindowsShowNoBlackWhileItStopsAndComeBackWhenItReturns) {
    ASSERT_TRUE(test::waitUntil([&] { return clearUnderCompositing(); }, 90))
        << "icons " << shownDepth(kIcons) << ", snow " << shownDepth(kSnow) << ", black "
        << blackShare() << "\n"
        << nivora->errorOutput();

    compositor.reset();  // killed, as a compositor that crashes or is switched off
    EXPECT_TRUE(test::waitUntil(
        [&] {
            return shownDepth(kIcons) == 24 && shownDepth(kSnow) == 0 && blackShare() < kMostBlack;
        },
        60))
        << "icons " << shownDepth(kIcons) << ", snow " << shownDepth(kSnow) << ", black "
        << blackShare();

    compositor.emplace("/usr/bin/xcompmgr", std::vector<std::string>{});
    EXPECT_TRUE(test::waitUntil([&] { return clearUnderCompositing(); }, 60))
        << "icons " << shownDepth(kIcons) << ", snow " << shownDepth(kSnow) << ", black "
        << blackShare();
}

}  // namespace
}  // namespace nivora
