// A wallpaper window on fake desktop windows: the page it loads, the calls it makes, what its
// renderer receives.
#include "wallpaper/wallpaper_window.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/application.hpp"
#include "platform/headless/memory_defaults.hpp"
#include "render/globe_fixture.hpp"
#include "settings/settings.hpp"
#include "support/desktop_icons.hpp"
#include "support/fake_desktop_windows.hpp"
#include "support/fixed_screens.hpp"
#include "support/log_records.hpp"
#include "support/page_calls.hpp"

namespace nivora::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Builds windows on the globe fixture with fake desktop windows behind them. A test sets up the
// context first and then calls make(), after which `fake` shows what the window did to its desktop
// side.
class WallpaperWindowTest : public GlobeTest {
  protected:
    std::unique_ptr<WallpaperWindow> make(const std::string& theme, const Screen& screen,
                                          std::optional<Screen> main = std::nullopt) {
        // Without a separate main screen, the window's own screen counts as the main one.
        auto window =
            std::make_unique<WallpaperWindow>(context, screen, main.value_or(screen), -1, theme);
        // Follows the newest window only: after a second make() the earlier window's fake is no
        // longer reached through this pointer.
        fake = windows.made.back();
        return window;
    }
    std::unique_ptr<WallpaperWindow> make(const std::string& theme) {
        return make(theme, screens.screens.front());
    }
    // Counts page calls by function name, whatever their arguments; a script that does not parse
    // as a page call is passed over. It needs a window with a page, since one with a renderer has
    // no web view.
    long count(const std::string& function) const {
        return std::count_if(fake->web->evaluated.begin(), fake->web->evaluated.end(),
                             [&](const std::string& js) {
                                 auto call = parsePageCall(js);
                                 return call && call->function == function;
                             });
    }
    // The last icon call's arguments as text: rectangles, ages, names.
    std::string icons(const WallpaperWindow& window) const {
        return PageValue(window.lastIcons()).dump();
    }

    FakeDesktopWindows windows;
    FixedScreens screens;
    // Built from `windows`, so it has to stay below it. Tests change its fields before make().
    WallpaperContext context{windows, clock, clock, root(), "christmas", true, {}};
    FakeDesktopWindow* fake = nullptr;
};

TEST_F(WallpaperWindowTest, GlobeFallsBackToTheWebPageAndSaysWhy) {
    struct Case {
        bool useGpu, gpuAvailable;
        const char* ending;
    };
    // Two ways to lose the renderer: the GPU is not wanted, or it is wanted but not to be had. The
    // end of the log line tells them apart, as it matches useGpu in both cases.
    for (const Case& c : {Case{false, true, "=false)"}, Case{true, false, "=true)"}}) {
        // Made anew for each case, so the count of one line below does not include the case
        // before.
        LogRecords records;
        context.useGpu = c.useGpu;
        context.sceneId = "tokyo";
        windows.gpuAvailable = c.gpuAvailable;
        auto window = make("globe");
        EXPECT_EQ(window->renderer(), nullptr);
        EXPECT_THAT(fake->web->loaded, ElementsAre("app://local/winter5.html?scene=tokyo"));
        ASSERT_EQ(records.count(LogLevel::info, "wallpaper"), 1) << c.ending;
        EXPECT_TRUE(records.all().back().message.ends_with(c.ending))
            << records.all().back().message;
        EXPECT_TRUE(fake->front);
    }
}

TEST_F(WallpaperWindowTest, OtherLooksLoadTheirPagesWithoutALogLine) {
    LogRecords records;
    auto window = make("library");
    EXPECT_THAT(fake->web->loaded, ElementsAre("app://local/library.html"));
    EXPECT_EQ(fake->gpu, nullptr);
    EXPECT_EQ(records.count(LogLevel::info, "wallpaper"), 0);
    // An unknown theme is no error: the same window goes on to load the shelves page.
    window->setTheme("nonesuch");
    EXPECT_EQ(fake->web->loaded.back(), "app://local/shelves.html");
}

// The window shown these icons, as the model holds them.
void show(WallpaperWindow& window, std::vector<DesktopIcon> icons) {
    // A new model on each call, so two calls with equal icons share no state, and a window that
    // ignores the second must have compared the contents.
    IconModel model;
    model.publish(std::move(icons), 64);
    window.update(model);
}

TEST_F(WallpaperWindowTest, IconsCountWithinTheMarginOfTheirSize) {
    auto window = make("winter");
    // The box reaches 52 to either side of the point, 34 above and 66 below. Near, at x -30, spans
    // -82 to 22 and so reaches into the screen; Far, at -104, ends at -52 and is left out. The age
    // 3.9 is cut to 3.
    show(*window, {test::iconAt("Near", {-30, 450}, 3.9), test::iconAt("Far", {-104, 450}, 1)});
    EXPECT_EQ(icons(*window), "[[[-82,416,22,516]],[3],[\"Near\"]]");
    // With no icons left, the call still carries its three lists, empty, which clears what the
    // page had.
    show(*window, {});
    EXPECT_EQ(icons(*window), "[[],[],[]]");
}

TEST_F(WallpaperWindowTest, AnAgeNotKnownYetReadsAsZero) {
    auto window = make("winter");
    // No age is given here. The quote in the name has to be escaped, since the list is written
    // into a script.
    show(*window, {test::iconAt("a\"b", {100, 100})});
    EXPECT_EQ(icons(*window), "[[[48,66,152,166]],[0],[\"a\\\"b\"]]");
}

// Each page gets the icons on its screen in that screen's points, wherever the main one lies.
TEST_F(WallpaperWindowTest, TwoScreensEachKeepTheirOwnIcons) {
    struct Case {
        const char* what;
        Rect main, second;
    } cases[] = {
        {"second to the right, 100 points lower", {0, 0, 1440, 900}, {1440, 100, 1280, 800}},
        {"second to the left, 100 points lower", {1920, 0, 1440, 900}, {0, 100, 1280, 800}},
        {"second above", {0, 800, 1440, 900}, {400, 0, 1280, 800}},
    };
    for (const Case& c : cases) {
        // The origins differ in each case, yet the expected boxes do not: the window takes its own
        // screen's origin off each point. In the first case S lies at (1700, 200), and less (1440,
        // 100) that is (260, 100).
        screens.screens = {Screen{c.main, c.main, 1}, Screen{c.second, c.second, 1}};
        auto main = make("winter", screens.screens[0]);
        auto second = make("winter", screens.screens[1]);
        // (100, 100) on the main screen, (260, 100) on the second.
        const std::vector<DesktopIcon> both{
            test::iconAt("M", {c.main.x + 100, c.main.y + 100}, 1),
            test::iconAt("S", {c.second.x + 260, c.second.y + 100}, 2)};
        // Both windows get both icons, so each has to leave out the one that lies on the other
        // screen.
        show(*main, both);
        show(*second, both);
        EXPECT_EQ(icons(*main), "[[[48,66,152,166]],[1],[\"M\"]]") << c.what;
        EXPECT_EQ(icons(*second), "[[[208,66,312,166]],[2],[\"S\"]]") << c.what;
    }
}

TEST_F(WallpaperWindowTest, AnUnchangedReportMakesNoSecondCall) {
    auto window = make("winter");
    // The page must be ready first, because calls are held back until then and the count would not
    // show a repeat.
    fake->web->post("ready");
    show(*window, {test::iconAt("a", {100, 100}, 1)});
    show(*window, {test::iconAt("a", {100, 100}, 1)});
    EXPECT_EQ(count("__icons"), 1);
}

// The setters before "ready" only store their values; "ready" then sends the state in a fixed
// order, values never set here included, such as the weather "auto".
TEST_F(WallpaperWindowTest, EveryReadySendsTheWholeBatchInOrder) {
    auto window = make("winter");
    window->setTime(7.5);
    window->setSeason("spring");
    window->setNames({"x"});
    // Only snow is given, but the call names smoke, track and train as well, as false.
    window->setSettings({{"snow", 1.0}});
    show(*window, {test::iconAt("a", {100, 100}, 1)});
    window->setForced(true);
    EXPECT_THAT(fake->web->evaluated, IsEmpty()) << "nothing is sent before the page is ready";
    const std::vector<std::string> batch{
        "window.__pause(true)",
        "window.__setTime(7.5)",
        "window.__setMess(0.0)",
        "window.__setSeason(\"spring\")",
        "window.__setNames([\"x\"])",
        "window.__setShelves([])",
        "window.__setWeather(\"auto\")",
        "window.__setLanguage({\"lang\":\"en\",\"dir\":\"ltr\",\"title\":\"Nivora: Winter "
        "village\"})",
        "window.__setSettings({\"smoke\":false,\"snow\":1.0,\"track\":false,\"train\":false})",
        "window.__icons([[48,66,152,166]],[1],[\"a\"])"};
    fake->web->post("ready");
    EXPECT_EQ(fake->web->evaluated, batch);
    // "loaded" adds no calls of its own. The second "ready" repeats the full batch, though no
    // value has changed, as a page that starts again knows none of them.
    fake->web->post("loaded");
    fake->web->post("ready");
    std::vector<std::string> twice = batch;
    twice.insert(twice.end(), batch.begin(), batch.end());
    EXPECT_EQ(fake->web->evaluated, twice);
}

// The page is paused while either reason holds and is told only of changes. Forcing the pause when
// already covered sends nothing, nor does uncovering while still forced, so four events make two
// calls.
TEST_F(WallpaperWindowTest, PauseFollowsOcclusionAndTheForcedPause) {
    auto window = make("winter");
    fake->web->post("ready");
    // Drops the batch sent on "ready", which has a pause call of its own.
    fake->web->evaluated.clear();
    fake->occlusion(true);
    window->setForced(true);
    fake->occlusion(false);
    window->setForced(false);
    EXPECT_THAT(fake->web->evaluated, ElementsAre("window.__pause(true)", "window.__pause(false)"));
}

TEST_F(WallpaperWindowTest, AShakeWithoutARendererCallsThePageReadyOrNot) {
    // No "ready" is posted here: a shake is sent at once, where the setters would wait.
    auto window = make("winter");
    window->shake();
    EXPECT_THAT(fake->web->evaluated, ElementsAre("window.__shake()"));
}

TEST_F(WallpaperWindowTest, ARendererGetsEverythingDirectly) {
    auto window = make("globe");
    GlobeRenderer* globe = window->renderer();
    ASSERT_NE(globe, nullptr);
    EXPECT_EQ(fake->web, nullptr) << "no page engine behind the renderer";
    Dict settings = defaultSettings();
    settings["zoom"] = 0.5;
    window->setSettings(settings);
    EXPECT_FLOAT_EQ(globe->zoomTarget(), 0.5f);
    window->setForced(true);
    EXPECT_TRUE(globe->paused());
    show(*window, {test::iconAt("a", {100, 100}, 1)});
    EXPECT_EQ(globe->iconList().size(), 1u);
    window->shake();
    EXPECT_EQ(globe->particles().gust, 1);
}

// On a software rasteriser a smaller monitor beside the main one draws its globe as finely as the
// main one's, not finer: alone, the budget would give it more of its pixels.
TEST_F(WallpaperWindowTest, ASmallerMonitorIsDrawnAsFinelyAsTheMainOne) {
    windows.deviceName = "llvmpipe (LLVM 15.0.6, 256 bits)";
    const Screen main = screens.screens.front(),
                 second{{1440, 0, 1024, 768}, {1440, 0, 1024, 768}, 1};
    auto beside = make("globe", second, main);
    ASSERT_NE(beside->renderer(), nullptr);
    EXPECT_FLOAT_EQ(beside->renderer()->drawingScale(), 0.5f);
    auto alone = make("globe", second);
    ASSERT_NE(alone->renderer(), nullptr);
    EXPECT_GT(alone->renderer()->drawingScale(), 0.6f);
    EXPECT_FLOAT_EQ(make("globe", main)->renderer()->drawingScale(), 0.5f);
}

// A software rasteriser takes a while over its programs: the window shows the scene meanwhile
// (decoding since the program started), in front, until the renderer's first frame. Other devices
// draw at once.
TEST_F(WallpaperWindowTest, OnASoftwareRasteriserTheSceneShowsBeforeTheRenderersFirstFrame) {
    windows.deviceName = "llvmpipe (LLVM 15.0.6, 256 bits)";
    const auto scene =
        Application::firstScenePicture(MemoryDefaults{}, Options({"nivora", "--web", root()}));
    ASSERT_TRUE(scene);
    // The context keeps only a pointer to this, so it has to live for as long as windows are made
    // from the context.
    PictureAhead ahead(*scene);
    context.sceneAhead = &ahead;
    auto window = make("globe");
    ASSERT_NE(window->renderer(), nullptr);
    // The picture is handed out once: an empty result here means that the window has already taken
    // it.
    EXPECT_FALSE(ahead.take(*scene)) << "the renderer drew the picture decoded ahead";
    EXPECT_THAT(fake->stillSteps, ElementsAre("shown 1440x900, not in front", "dropped, in front"));
    std::vector<std::string> order;
    // Keeps just the two lines of interest, in the order logged, so other messages do not disturb
    // the comparison.
    for (const auto& record : log.all()) {
        for (const char* line : {"first picture shown at", "first frame drawn at"})
            if (record.message.starts_with(line)) order.push_back(line);
    }
    EXPECT_THAT(order, ElementsAre("first picture shown at", "first frame drawn at"));

    // A renderer that cannot be made after its still showed leaves the window to the page.
    windows.compileError = "no compiler";
    // The new window is made before the assignment destroys the old one. The steps read below are
    // the new window's own, as make() has moved `fake` on to it.
    window = make("globe");
    EXPECT_EQ(window->renderer(), nullptr);
    EXPECT_THAT(fake->stillSteps, ElementsAre("shown 1440x900, not in front", "dropped, in front"));

    windows.compileError.reset();
    windows.deviceName = "a graphics card";
    window = make("globe");
    // No "shown" step: with a device that is not a software rasteriser, the window comes to the
    // front without a still before it.
    EXPECT_THAT(fake->stillSteps, ElementsAre("dropped, in front"));
}

}  // namespace
}  // namespace nivora::test
