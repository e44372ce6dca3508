// A window over nine tenths of the screen pauses the globe under a compositor, where the X server
// never says the wallpaper is hidden; taking it away resumes the globe. Seen in the strip of the
// wallpaper left uncovered: still while paused, snowing while running.
#include <gtest/gtest.h>

#include "gui/command.hpp"
#include "gui/program_env.hpp"
#include "support/process.hpp"
#include "support/root_screenshot.hpp"

// Last: its macros (None, Bool) clash with the names above.
#include <X11/Xlib.h>

namespace nivora {
namespace {

constexpr int kStrip = 45;  // rows at the bottom the covering window leaves

std::vector<std::uint8_t> bottomStrip() {
    auto shot = test::rootScreenshot();
    if (!shot) return {};
    const std::size_t row = std::size_t(shot->width) * 4;
    return {shot->rgba.end() - std::ptrdiff_t(row * kStrip), shot->rgba.end()};
}

// Whether the strip looks the same twice, a second apart (many frames while running).
bool stripStill() {
    const auto before = bottomStrip();
    test::waitUntil([] { return false; }, 1);
    return !before.empty() && before == bottomStrip();
}

TEST(Cover, ANearlyCoveringWindowPausesTheGlobeUnderACompositor) {
    test::Process compositor("/usr/bin/xcompmgr", {});
    test::ProgramHome home;
    test::Process nivora(test::programPath(), {"--skip-welcome", "--scene", "christmas"},
                         home.env());
    ASSERT_FALSE(nivora.wait(4)) << nivora.errorOutput();
    ASSERT_TRUE(test::waitUntil([] { return !stripStill(); }, 30)) << "the globe never snowed";

    Display* x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
    const int width = DisplayWidth(x, DefaultScreen(x)),
              height = DisplayHeight(x, DefaultScreen(x));
    Window cover = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, unsigned(width),
                                       unsigned(height - kStrip), 0, 0, 0x303030);
    XMapRaised(x, cover);
    XFlush(x);
    EXPECT_TRUE(test::waitUntil(stripStill, 30)) << "the covered globe kept drawing";

    XUnmapWindow(x, cover);
    XFlush(x);
    EXPECT_TRUE(test::waitUntil([] { return !stripStill(); }, 30)) << "the globe did not resume";
    XDestroyWindow(x, cover);
    XCloseDisplay(x);
    nivora.terminate();
    EXPECT_EQ(nivora.wait(10), 0);
}

}  // namespace
}  // namespace nivora
