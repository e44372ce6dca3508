// Snow on the desktop in the whole program, on the virtual display with a compositor: old files
// carry snow that fresh ones do not, a double-click on the bare desktop shakes (and asks for the
// tidy, which the log tells), resting on a buried icon's mound peeks under it and a click on a
// closed one uncovers it. Driven with xdotool; read back through the screen, the log, the
// icon places and the settings file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "app/snapshot.hpp"
#include "base/atomic_file.hpp"
#include "desktop/icon_places.hpp"
#include "gui/command.hpp"
#include "gui/program_env.hpp"
#include "support/process.hpp"
#include "support/root_screenshot.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

// The virtual display's one screen lies at the X origin, where the files measure places from.
constexpr Point kMainScreen{0, 0};

const char* kId = "io.nivora.Nivora";
const char* kShakeLine = "shaken from the desktop";
const char* kDoubleClickLine = "a double-click";

std::string number(double v) {
    return std::to_string(std::lround(v));
}

void xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    EXPECT_EQ(test::runCommand(args).status, 0);
}

// Near-white pixels in an icon's box: the icon's top half and what lies over it.
int snowIn(const DrawablePixels& shot, Point centre) {
    int white = 0;
    for (int y = int(centre.y) - 34; y < int(centre.y) + 10; ++y)
        for (int x = int(centre.x) - 40; x < int(centre.x) + 40; ++x) {
            if (x < 0 || y < 0 || x >= shot.width || y >= shot.height) continue;
            const std::uint8_t* p = &shot.rgba[(std::size_t(y) * shot.width + x) * 4];
            white += p[0] > 225 && p[1] > 225 && p[2] > 225;
        }
    return white;
}

class Snow : public ::testing::Test, protected test::ProgramHome {
  protected:
    void SetUp() override {
        ASSERT_NE(getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
        compositor.emplace("/usr/bin/xcompmgr", std::vector<std::string>{});
        // Same kind and name length, so that only the snow tells them apart.
        home.write("Desktop/new1.txt", "fresh");
        const fs::path old = home.write("Desktop/old1.txt", "stale");
        fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(24 * 60));
        // Opening a text file runs nothing.
        home.write(".local/share/applications/nothing.desktop",
                   "[Desktop Entry]\nType=Application\nName=Nothing\nMimeType=text/plain;\n"
                   "Exec=true %f\n");
        home.write(".config/mimeapps.list", "[Default Applications]\ntext/plain=nothing.desktop\n");
    }
    void TearDown() override {
        if (!nivora) return;
        nivora->terminate();
        EXPECT_EQ(nivora->wait(10), 0) << nivora->errorOutput();
    }
    // Paused unless asked: the globe's frames on the software rasteriser slow the tests' clicks
    // and screenshots; a paused page still draws each change once.
    void start(std::vector<std::string> args = {}, bool paused = true) {
        if (paused) args.insert(args.begin(), "--pause");
        args.insert(args.begin(), "--skip-welcome");
        nivora.emplace(test::programPath(), args, env());
    }
    // Waits for more snow on the old file's box than on the fresh one's; the last screenshot.
    std::optional<DrawablePixels> waitForSnow(double seconds) {
        const Point old = placeOf("old1.txt"), fresh = placeOf("new1.txt");
        EXPECT_TRUE(std::isfinite(old.x) && std::isfinite(fresh.x)) << nivora->errorOutput();
        std::optional<DrawablePixels> shot;
        EXPECT_TRUE(test::waitUntil(
            [&] {
                shot = test::rootScreenshot();
                return shot && snowIn(*shot, old) > snowIn(*shot, fresh) + 150;
            },
            seconds))
            << "old " << (shot ? snowIn(*shot, old) : -1) << ", fresh "
            << (shot ? snowIn(*shot, fresh) : -1);
        return shot;
    }
    Point placeOf(const std::string& name) {
        Point at{NAN, NAN};
        test::waitUntil([&] {
            auto places =
                loadIconPlaces(home / ".local/share/Nivora/icon-places.json", kMainScreen);
            if (!places.count(name)) return false;
            at = places.at(name);
            return true;
        });
        return at;
    }
    int logLines(const std::string& text) {
        const std::string log = logFile();
        int n = 0;
        for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
    int shakeLines() { return logLines(kShakeLine); }
    void doubleClick(Point at) {
        xdotool({"mousemove", "--sync", number(at.x), number(at.y), "click", "--repeat", "2",
                 "--delay", "60", "1"});
    }
    // A double-click the program hears, waited for: what comes next (a setting changed over the
    // bus, another click) must not overtake it.
    void heardDoubleClick(Point at) {
        const int before = logLines(kDoubleClickLine) + shakeLines();
        doubleClick(at);
        EXPECT_TRUE(test::waitUntil([&] {
            return logLines(kDoubleClickLine) + shakeLines() > before;
        })) << "not heard: "
            << at.x << "," << at.y;
    }

    std::optional<test::Process> compositor, nivora;
};

TEST_F(Snow, AnOldFileGetsSnowAFreshOneDoesNot) {
    start();
    auto shot = waitForSnow(60);
    if (!shot) return;
    if (auto png = encodePng(*shot))
        static_cast<void>(writeFileAtomically(fs::path(NIVORA_BINARY_DIR) / "gui-snow.png", *png));
}

// The globe's frames on the software rasteriser take most of the main loop: the overlay's page
// must still load beside them.
TEST_F(Snow, SnowShowsWhileTheGlobeRuns) {
    start({}, false);
    waitForSnow(120);
}

// Clear windows show nothing without a compositing manager: no page is made for them until one
// starts, and then the snow shows.
TEST_F(Snow, NoPageForTheSnowUntilACompositingManagerRuns) {
    compositor.reset();
    start();
    // The actions come after the overlays in the launch.
    ASSERT_TRUE(test::waitUntil([] {
        return test::runCommand({"gapplication", "action", kId, "shake-mode", "false"}).status == 0;
    })) << nivora->errorOutput();
    EXPECT_EQ(nivora->descendantsNamed("WebKitWebProcess"), 0);
    compositor.emplace("/usr/bin/xcompmgr", std::vector<std::string>{});
    EXPECT_TRUE(test::waitUntil([&] { return nivora->descendantsNamed("WebKitWebProcess") == 1; }));
    waitForSnow(60);
}

// The snow's page and its web process last only while there is snow: clearing it ends them,
// and its undo brings both back.
TEST_F(Snow, ClearingTheSnowEndsItsWebProcessAndUndoBringsItBack) {
    start();
    ASSERT_TRUE(waitForSnow(60)) << nivora->errorOutput();
    EXPECT_EQ(nivora->descendantsNamed("WebKitWebProcess"), 1);
    ASSERT_EQ(test::runCommand({"gapplication", "action", kId, "clear-snow"}).status, 0);
    EXPECT_TRUE(test::waitUntil([&] { return nivora->descendantsNamed("WebKitWebProcess") == 0; }))
        << "the web process outlived the snow";
    const Point old = placeOf("old1.txt"), fresh = placeOf("new1.txt");
    std::optional<DrawablePixels> shot;
    EXPECT_TRUE(test::waitUntil([&] {
        shot = test::rootScreenshot();
        return shot && snowIn(*shot, old) <= snowIn(*shot, fresh) + 50;
    })) << "snow left on the old file";
    ASSERT_EQ(test::runCommand({"gapplication", "action", kId, "undo-clear-snow"}).status, 0);
    waitForSnow(60);
    EXPECT_EQ(nivora->descendantsNamed("WebKitWebProcess"), 1);
}

// A quit while the snow's page still loads ends the program cleanly.
TEST_F(Snow, AQuitWhileThePageLoads) {
    start();
    ASSERT_TRUE(test::waitUntil([&] { return logLines("the mound page opens") > 0; }))
        << nivora->errorOutput();
    nivora->terminate();
    EXPECT_EQ(nivora->wait(10), 0) << nivora->errorOutput();
    nivora.reset();
}

TEST_F(Snow, ADoubleClickShakesOnBareDesktopOnly) {
    start();
    const Point icon = placeOf("new1.txt");
    ASSERT_TRUE(std::isfinite(icon.x)) << nivora->errorOutput();
    test::Process other("/usr/bin/xmessage", {"-geometry", "300x200+1000+500", "a window"});
    ASSERT_TRUE(test::waitUntil([] {
        return test::runCommand({"xdotool", "search", "--name", "^xmessage$"}).status == 0;
    }));
    // The shake alone: a tidy's question would cover the desktop it clicks.
    ASSERT_EQ(test::runCommand({"gapplication", "action", kId, "shake-mode", "false"}).status, 0);
    // Nothing, then a shake: the log's one line tells both were heard.
    heardDoubleClick(icon);
    doubleClick({1100, 600});  // another program's window: our layer hears nothing
    heardDoubleClick({700, 450});
    EXPECT_EQ(shakeLines(), 1);

    auto toggle = [] {
        return test::runCommand({"gapplication", "action", kId, "toggle", "'shakeGesture'"});
    };
    ASSERT_EQ(toggle().status, 0);
    heardDoubleClick({700, 450});
    EXPECT_EQ(shakeLines(), 1) << "a double-click with the gesture off shook";
    ASSERT_EQ(toggle().status, 0);
    heardDoubleClick({720, 460});
    EXPECT_EQ(shakeLines(), 2);
}

// Another program draws the desktop and our icon layer is off: the clicks land in that
// program's window, and only the raw button watch with the window stack hears them.
TEST_F(Snow, ADoubleClickShakesOnAnotherProgramsBareDesktopOnly) {
    home.write(".config/Nivora/defaults.json", R"({"desktopIcons": false})");
    test::Process desktop(NIVORA_OTHER_DESKTOP, {});
    test::Process other("/usr/bin/xmessage", {"-geometry", "300x200+1000+500", "a window"});
    ASSERT_TRUE(test::waitUntil([] {
        return test::runCommand({"xdotool", "search", "--name", "^xmessage$"}).status == 0 &&
               test::runCommand({"xdotool", "search", "--name", "^other desktop$"}).status == 0;
    }));
    start();
    // The actions come after the mouse watch in the launch. The shake alone, as above.
    ASSERT_TRUE(test::waitUntil([] {
        return test::runCommand({"gapplication", "action", kId, "shake-mode", "false"}).status == 0;
    })) << nivora->errorOutput();
    heardDoubleClick({1100, 600});
    EXPECT_EQ(shakeLines(), 0) << "a double-click on another window shook";
    heardDoubleClick({700, 450});
    EXPECT_EQ(shakeLines(), 1) << nivora->errorOutput();
    EXPECT_FALSE(fs::exists(home / ".local/share/Nivora/icon-places.json")) << "our icons showed";
}

// The selection script answers what a rubber band chose, and only that.
TEST_F(Snow, BuryingTheRubberBandsIcons) {
    home.write("Desktop/zz-left-out.txt", "not chosen");
    start();
    const Point a = placeOf("new1.txt"), b = placeOf("old1.txt"), out = placeOf("zz-left-out.txt");
    ASSERT_TRUE(std::isfinite(a.x) && std::isfinite(b.x) && std::isfinite(out.x))
        << nivora->errorOutput();
    ASSERT_TRUE(a.y < out.y && b.y < out.y) << "the icons are not in name order";
    const double top = std::min(a.y, b.y), bottom = std::max(a.y, b.y);
    // From the bare corner above the left of the first icon (never a negative coordinate).
    xdotool({"mousemove", "--sync", number(std::max(1.0, a.x - 60)),
             number(std::max(1.0, top - 50)), "mousedown", "1"});
    xdotool({"mousemove", "--sync", number(a.x), number(top)});
    xdotool({"mousemove", "--sync", number(a.x + 40), number(bottom + 20)});
    xdotool({"mouseup", "1"});
    ASSERT_EQ(test::runCommand({"gapplication", "action", kId, "bury-selected"}).status, 0);
    std::set<std::string> buried;
    EXPECT_TRUE(test::waitUntil([&] {
        const auto stored = nlohmann::json::parse(
            readFile(home / ".config/Nivora/defaults.json").value_or("{}"), nullptr, false);
        if (!stored.is_object() || !stored.contains("buriedNames")) return false;
        buried = stored["buriedNames"].get<std::set<std::string>>();
        return !buried.empty();
    })) << nivora->errorOutput();
    EXPECT_EQ(buried, (std::set<std::string>{"new1.txt", "old1.txt"}));
}

TEST_F(Snow, RestingOnABuriedIconPeeksAndAClickUncoversIt) {
    start({"--bury", "new1.txt"});
    const Point icon = placeOf("new1.txt");
    ASSERT_TRUE(std::isfinite(icon.x)) << nivora->errorOutput();
    xdotool({"mousemove", "--sync", "700", "450"});
    // The mound hides the icon under white.
    auto snowNow = [&] {
        auto shot = test::rootScreenshot();
        return shot ? snowIn(*shot, icon) : -1;
    };
    ASSERT_TRUE(test::waitUntil([&] { return snowNow() > 1500; }, 60)) << snowNow();
    const int closed = snowNow();
    xdotool({"mousemove", "--sync", number(icon.x), number(icon.y)});
    EXPECT_TRUE(test::waitUntil([&] { return snowNow() < closed / 2; }))
        << "resting did not open the mound: " << snowNow() << " of " << closed;
    // Away past the hold, it closes again; then a click uncovers it for good.
    xdotool({"mousemove", "--sync", "700", "450"});
    ASSERT_TRUE(test::waitUntil([&] { return snowNow() > closed * 3 / 4; }));
    xdotool({"mousemove", "--sync", number(icon.x), number(icon.y)});
    xdotool({"click", "1"});
    EXPECT_TRUE(test::waitUntil([&] {
        return readFile(home / ".config/Nivora/defaults.json")
                   .value_or("")
                   .find("\"buriedNames\": []") != std::string::npos;
    })) << settingsFile();
}

}  // namespace
}  // namespace nivora
