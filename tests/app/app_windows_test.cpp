// The wallpaper windows the application builds: one per screen, made anew for a screen that
// changed, each with the current settings, the last icon report and the user's pause.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/application.hpp"
#include "base/log.hpp"
#include "support/desktop_icons.hpp"
#include "support/temp_dir.hpp"
#include "support/test_platform.hpp"

namespace nivora {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;

// The application is a local of each test, so it is destroyed before the platform whose doubles it
// uses.
class AppWindows : public ::testing::Test {
  protected:
    AppWindows() { setLogFile(dir / "debug.log"); }
    ~AppWindows() override { setLogFile({}); }

    // The page calls of the n-th window made, after its page reported ready.
    const std::vector<std::string>& readyCalls(std::size_t n) {
        // The list keeps an entry for each window ever made, also for those already gone, so n
        // must be that of a window still alive. The result refers to the live list: it grows with
        // later calls, and each use of this method posts "ready" again.
        test::FakeDesktopWindow* window = platform.windows.made.at(n);
        window->web->post("ready");
        return window->web->evaluated;
    }

    test::TempDir dir;
    test::TestPlatform platform;
};

const Screen kLeft{{0, 0, 1440, 900}, {0, 0, 1440, 900}, 1};
const Screen kRight{{1440, 0, 1280, 800}, {1440, 0, 1280, 800}, 1};

TEST_F(AppWindows, OneWindowPerScreenWithTheSceneOfTheSettings) {
    platform.screens.screens = {kLeft, kRight};
    Application app(platform.platform(), Options({"nivora", "--web-engine", "--scene", "tokyo",
                                                  "--web", dir.path().string()}));
    app.launch();
    ASSERT_EQ(app.wallpaper().windows().size(), 2u);
    EXPECT_EQ(app.wallpaper().windows()[1]->screen(), kRight);
    for (auto* made : platform.windows.made) {
        EXPECT_TRUE(made->front);
        // The scene travels in the page's address, so it is there from the first load, while the
        // other settings wait until the page has reported ready.
        EXPECT_EQ(made->web->loaded.back(), "app://local/winter5.html?scene=tokyo");
    }
    EXPECT_THAT(readyCalls(0), Contains(HasSubstr("__setSettings({")));
}

// A screen that moved gets a new window; one that stayed keeps its own, unless the main screen
// changed; one gone loses it.
TEST_F(AppWindows, ScreenChangesRebuildOnlyTheChangedScreensWithTheLastReportAndSettings) {
    platform.screens.screens = {kLeft, kRight};
    Application app(platform.platform(), Options({"nivora", "--theme", "winter"}));
    app.launch();
    // The point lies below both screens of this moment. Only the window made later for the lower
    // screen can show it, and only if it is handed the last report.
    app.desktop().icons().publish({test::iconAt("a", {100, 1000}, 2)}, 64);
    app.settings().setNumber(Value("snow|2.5"));
    const Screen below{{0, 900, 1280, 800}, {0, 900, 1280, 800}, 1};
    platform.screens.change({kLeft, below});
    ASSERT_EQ(app.wallpaper().windows().size(), 2u);
    // Two windows from the launch and one for the moved screen.
    ASSERT_EQ(platform.windows.made.size(), 3u) << "the unchanged screen keeps its window";
    EXPECT_TRUE(platform.windows.made[0]->front);
    // Records for each destroyed window whether it was still in front. False means it was ordered
    // out before it was destroyed.
    EXPECT_EQ(platform.windows.frontWhenGone, std::vector<bool>({false}))
        << "the old window is ordered out";
    EXPECT_EQ(app.wallpaper().windows()[1]->screen(), below);
    // In the lower screen's own points: y 1000 less the screen's 900 is 100. The box runs from 48
    // to 152, 52 to each side of x 100, and from 66 to 166.
    EXPECT_EQ(PageValue(app.wallpaper().windows()[1]->lastIcons()).dump(),
              "[[[48,66,152,166]],[2],[\"a\"]]");
    EXPECT_THAT(readyCalls(2), Contains(HasSubstr("\"snow\":2.5")));
    platform.screens.change({kLeft});
    ASSERT_EQ(app.wallpaper().windows().size(), 1u);
    EXPECT_EQ(platform.windows.made.size(), 3u);
    EXPECT_EQ(platform.windows.frontWhenGone, std::vector<bool>({false, false}));
    // Another main screen: every globe is drawn anew, as sharp as the new one allows.
    platform.screens.change({kRight, kLeft});
    // Three so far and two new ones: the left screen itself is unchanged, but it is no longer the
    // main one, so its window is replaced as well.
    EXPECT_EQ(platform.windows.made.size(), 5u);
}

TEST_F(AppWindows, WindowsBuiltLaterKeepTheChosenSeasonAndWeather) {
    Application app(platform.platform(), Options({"nivora", "--theme", "winter"}));
    app.launch();
    // No page has reported ready yet, so the choice must be remembered and sent once one does.
    ASSERT_TRUE(app.menu().commands().run("season", Value("spring")));
    ASSERT_TRUE(app.menu().commands().run("weather", Value("fog")));
    EXPECT_THAT(readyCalls(0), Contains("window.__setSeason(\"spring\")"));
    // The theme is the one already in use; choosing it again still replaces the window.
    ASSERT_TRUE(app.menu().commands().run("theme", Value("winter")));  // rebuilds the windows
    ASSERT_EQ(platform.windows.made.size(), 2u);
    EXPECT_THAT(readyCalls(1), Contains("window.__setSeason(\"spring\")"));
    EXPECT_THAT(readyCalls(1), Contains("window.__setWeather(\"fog\")"));
}

TEST_F(AppWindows, PauseOptionPausesEveryWindow) {
    Application app(platform.platform(), Options({"nivora", "--theme", "winter", "--pause"}));
    app.launch();
    ASSERT_EQ(app.wallpaper().windows().size(), 1u);
    EXPECT_TRUE(app.wallpaper().windows()[0]->paused());
    // The pause comes before all other calls, so the page knows of it before it gets its settings.
    EXPECT_EQ(readyCalls(0).front(), "window.__pause(true)");
}

TEST_F(AppWindows, SettingsChangesReachTheReadyPages) {
    Application app(platform.platform(), Options({"nivora", "--theme", "winter"}));
    app.launch();
    // The number is copied, because readyCalls returns the live list, which the next change
    // lengthens.
    const std::size_t batch = readyCalls(0).size();
    app.settings().setNumber(Value("snow|0.5"));
    const auto& calls = platform.windows.made[0]->web->evaluated;
    // One change makes exactly one more call to a ready page.
    ASSERT_EQ(calls.size(), batch + 1);
    EXPECT_THAT(calls.back(), HasSubstr("__setSettings({"));
    EXPECT_THAT(calls.back(), HasSubstr("\"snow\":0.5"));
}

}  // namespace
}  // namespace nivora
