// The whole program as a Wayland client of headless sway with two outputs of different sizes
// (scripts/sway_outputs.sh runs each case in a compositor of its own): every output shows a
// globe of its own that snows, an output made while running gets one, a window fullscreen on
// one output pauses that output's globe only, and the compositor going away ends the run cleanly.
// The icon layer shows the Desktop's files and takes clicks and keys from a virtual pointer and
// keyboard (the compositor has no input devices).
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "desktop/icon_places.hpp"
#include "gui/command.hpp"
#include "gui/program_env.hpp"
#include "support/process.hpp"
#include "support/temp_dir.hpp"
#include "support/wait.hpp"

namespace nivora {
namespace {

struct Shot {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // every eighth pixel of every eighth row
};

// What the compositor shows on the output, through grim.
std::optional<Shot> shoot(const std::string& output, const test::TempDir& folder) {
    const std::string file = (folder.path() / (output + ".png")).string();
    if (test::runCommand({"grim", "-o", output, file}).status != 0) return std::nullopt;
    cairo_surface_t* image = cairo_image_surface_create_from_png(file.c_str());
    if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(image);
        return std::nullopt;
    }
    Shot shot{cairo_image_surface_get_width(image), cairo_image_surface_get_height(image), {}};
    const unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < shot.height; y += 8)
        for (int x = 0; x < shot.width; x += 8)
            shot.pixels.push_back(
                *reinterpret_cast<const std::uint32_t*>(data + y * stride + x * 4) & 0xffffff);
    cairo_surface_destroy(image);
    return shot;
}

std::size_t colours(const Shot& shot) {
    return std::set<std::uint32_t>(shot.pixels.begin(), shot.pixels.end()).size();
}

// The shot's pixels near white (a document's page) in a box around a point of the output.
int lightAround(const Shot& shot, Point centre, double half) {
    int light = 0;
    const int columns = (shot.width + 7) / 8;
    for (std::size_t i = 0; i < shot.pixels.size(); ++i) {
        const double x = double(i % columns) * 8, y = double(i / columns) * 8;
        if (std::abs(x - centre.x) > half || std::abs(y - centre.y) > half) continue;
        const std::uint32_t p = shot.pixels[i];
        light += (p >> 16 & 0xff) > 220 && (p >> 8 & 0xff) > 220 && (p & 0xff) > 220;
    }
    return light;
}

// Black, then the scene's picture, then its snow moving: a second look that differs from a
// first one full of colours.
::testing::AssertionResult snowsOn(const std::string& output, const test::TempDir& folder) {
    std::optional<Shot> first;
    std::size_t seen = 0;
    const bool snowing = test::waitUntil(
        [&] {
            std::optional<Shot> now = shoot(output, folder);
            seen = now ? colours(*now) : 0;
            if (seen < 200) return false;
            const bool moved = first && first->pixels != now->pixels;
            first = std::move(now);
            return moved;
        },
        60);
    if (snowing) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << output << " last showed " << seen << " colours" << (first ? ", unchanged" : "");
}

// The names of the outputs in use, as sway lists them.
std::vector<std::string> outputs() {
    const auto listed = nlohmann::json::parse(
        test::runCommand({"swaymsg", "-t", "get_outputs", "-r"}).output, nullptr, false);
    std::vector<std::string> names;
    if (!listed.is_array()) return names;
    for (const auto& output : listed)
        if (output.value("active", false)) names.push_back(output.value("name", ""));
    return names;
}

class WaylandOutputs : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("SWAYSOCK"), nullptr) << "runs under scripts/sway_outputs.sh";
        ASSERT_EQ(outputs(), (std::vector<std::string>{"HEADLESS-1", "HEADLESS-2"}));
        std::filesystem::create_directories(home.home.path() / "Desktop");
        std::ofstream(home.home.path() / "Desktop" / "notes.txt") << "notes\n";
        // Before the program: it finds a pointer and a keyboard on the seat from its start.
        const auto ready = shots.path() / "input ready";
        input.emplace(NIVORA_VIRTUAL_INPUT, std::vector<std::string>{"hold", ready.string()});
        ASSERT_TRUE(test::waitUntil([&] { return std::filesystem::exists(ready); }))
            << input->errorOutput();
        nivora.emplace(test::programPath(),
                       std::vector<std::string>{"--skip-welcome", "--scene", "christmas"},
                       home.env({{"NIVORA_PLATFORM", "wayland"}}));
    }

    int logLines(const std::string& text) const {
        std::ifstream file(home.home.path() / ".local/share/Nivora/debug.log");
        int n = 0;
        for (std::string line; std::getline(file, line);) n += line.find(text) != std::string::npos;
        return n;
    }

    // Where the icon layer put an entry, once it has, in global coordinates.
    std::optional<Point> placeOf(const std::string& name) const {
        std::optional<Point> at;
        test::waitUntil([&] {
            const auto places =
                loadIconPlaces(home.home.path() / ".local/share/Nivora/icon-places.json", {0, 0});
            if (auto it = places.find(name); it != places.end()) at = it->second;
            return at.has_value();
        });
        return at;
    }

    // Left clicks at a global point, over the two outputs side by side.
    static int click(Point at, int clicks = 1) {
        return test::runCommand({NIVORA_VIRTUAL_INPUT, "click", std::to_string(int(at.x)),
                                 std::to_string(int(at.y)), std::to_string(clicks), "2464", "900"})
            .status;
    }

    static int keys(std::vector<std::string> names) {
        names.insert(names.begin(), {NIVORA_VIRTUAL_INPUT, "keys"});
        return test::runCommand(names).status;
    }

    test::ProgramHome home;
    test::TempDir shots;
    std::optional<test::Process> input, nivora;
};

TEST_F(WaylandOutputs, EachOutputOfItsOwnSizeShowsItsGlobe) {
    for (const char* output : {"HEADLESS-1", "HEADLESS-2"})
        EXPECT_TRUE(snowsOn(output, shots)) << output << ": " << nivora->errorOutput();
    const auto wide = shoot("HEADLESS-1", shots), narrow = shoot("HEADLESS-2", shots);
    ASSERT_TRUE(wide && narrow);
    EXPECT_EQ(wide->width, 1440);
    EXPECT_EQ(narrow->width, 1024);
    // The globe fills the output: its far corner is drawn too.
    EXPECT_NE(narrow->pixels.back(), 0u);
    EXPECT_NE(wide->pixels.back(), 0u);
    // No hot keys on Wayland: the log says once how to bind them in the compositor.
    EXPECT_EQ(logLines("\"bindsym Ctrl+Alt+z exec gapplication action io.nivora.Nivora "
                       "toggle-zoom\""),
              1);
    // Nothing X11-only is tried here: no tray icon without a host, no criticals.
    EXPECT_EQ(nivora->errorOutput().find("CRITICAL"), std::string::npos) << nivora->errorOutput();
}

TEST_F(WaylandOutputs, AnOutputMadeWhileRunningGetsItsGlobe) {
    ASSERT_TRUE(snowsOn("HEADLESS-1", shots)) << nivora->errorOutput();
    ASSERT_EQ(test::runCommand({"swaymsg", "create_output"}).status, 0);
    ASSERT_TRUE(test::waitUntil([] { return outputs().size() == 3; }));
    EXPECT_TRUE(snowsOn("HEADLESS-3", shots)) << nivora->errorOutput();
    // The others keep theirs, the very same: no globe has ended.
    EXPECT_TRUE(snowsOn("HEADLESS-1", shots));
    EXPECT_TRUE(snowsOn("HEADLESS-2", shots));
    EXPECT_EQ(logLines("render: frames: "), 0);
}

TEST_F(WaylandOutputs, AWindowFullscreenOnOneOutputPausesThatGlobeOnly) {
    ASSERT_TRUE(snowsOn("HEADLESS-1", shots)) << nivora->errorOutput();
    ASSERT_TRUE(snowsOn("HEADLESS-2", shots)) << nivora->errorOutput();
    const std::string paused = "the output at 1440,0 shows no frames",
                      resumed = "the output at 1440,0 shows the globe again";
    // Another program's window, fullscreen on the second output.
    std::optional<test::Process> cover(std::in_place, NIVORA_FULLSCREEN_WINDOW,
                                       std::vector<std::string>{"1500", "100"});
    EXPECT_TRUE(test::waitUntil([&] { return logLines(paused) == 1; })) << nivora->errorOutput();
    // The compositor's list of windows says so too once the window is the active one: the way a
    // maximised window pauses, beside which sway still shows the background. Sway 1.7 lists no
    // window as maximised (its tiling has no such state), so its fullscreen state stands for
    // both here. Sway gives no focus to a window opened on an output other than the focused one.
    EXPECT_TRUE(test::waitUntil([] {
        return test::runCommand({"swaymsg", "[title=\"^covering window$\"] focus"}).status == 0;
    }));
    const std::string listed = "the output at 1440,0 is under a maximised or fullscreen window",
                      unlisted = "the output at 1440,0 is no longer under";
    EXPECT_TRUE(test::waitUntil([&] { return logLines(listed) == 1; }));
    EXPECT_TRUE(snowsOn("HEADLESS-1", shots));
    EXPECT_EQ(logLines("the output at 0,0 shows no frames"), 0);
    EXPECT_EQ(logLines("the output at 0,0 is under"), 0);

    cover.reset();
    EXPECT_TRUE(test::waitUntil([&] { return logLines(resumed) == 1 && logLines(unlisted) == 1; }));
    EXPECT_TRUE(snowsOn("HEADLESS-2", shots));
}

TEST_F(WaylandOutputs, IconsShowOnTheirOutputAndAClickThenF2RenamesOne) {
    const std::filesystem::path desktop = home.home.path() / "Desktop";
    const auto at = placeOf("notes.txt");
    ASSERT_TRUE(at) << nivora->errorOutput();
    // The page of the document's icon over the night sky of the scene.
    EXPECT_TRUE(test::waitUntil([&] {
        const auto shot = shoot("HEADLESS-1", shots);
        return shot && lightAround(*shot, *at, 24) >= 8;
    })) << nivora->errorOutput();
    ASSERT_EQ(click(*at), 0);
    // The editor selects "notes" alone: typing replaces it and keeps ".txt".
    ASSERT_EQ(keys({"F2"}), 0);
    ASSERT_EQ(keys({"s", "h", "o", "p", "Return"}), 0);
    EXPECT_TRUE(test::waitUntil([&] { return std::filesystem::exists(desktop / "shop.txt"); }))
        << nivora->errorOutput();
    EXPECT_FALSE(std::filesystem::exists(desktop / "notes.txt"));
}

TEST_F(WaylandOutputs, ADoubleClickOnTheBareDesktopShakesThatOutputsGlobe) {
    ASSERT_TRUE(placeOf("notes.txt")) << nivora->errorOutput();
    ASSERT_TRUE(snowsOn("HEADLESS-2", shots)) << nivora->errorOutput();
    ASSERT_EQ(click({1440 + 600, 400}, 2), 0);
    EXPECT_TRUE(test::waitUntil([&] {
        return logLines("shaken from the desktop: the screen at 1440,0") == 1;
    })) << nivora->errorOutput();
    EXPECT_EQ(logLines("shaken from the desktop: the screen at 0,0"), 0);
}

// Under scripts/sway_nested.sh: outputs that are windows of an outer sway, so one can be unplugged,
// here with the shelf editor open on it, a top-layer surface the compositor closes.
TEST(WaylandUnplug, AnOutputUnpluggedLosesItsWindowsAndNothingElse) {
    const char* outer = std::getenv("UNPLUG_SWAYSOCK");
    ASSERT_NE(outer, nullptr) << "runs under scripts/sway_nested.sh";
    ASSERT_EQ(outputs(), (std::vector<std::string>{"WL-1", "WL-2"}));
    test::ProgramHome home;
    test::TempDir shots;
    std::filesystem::create_directories(home.home.path() / "Desktop");
    std::ofstream(home.home.path() / "Desktop" / "notes.txt") << "notes\n";
    test::Process nivora(test::programPath(),
                         std::vector<std::string>{"--skip-welcome", "--scene", "christmas"},
                         home.env({{"NIVORA_PLATFORM", "wayland"}}));
    const auto ended = [&] {
        std::ifstream file(home.home.path() / ".local/share/Nivora/debug.log");
        int n = 0;
        for (std::string line; std::getline(file, line);)
            n += line.find("render: frames: ") != std::string::npos;
        return n;
    };
    ASSERT_TRUE(snowsOn("WL-1", shots)) << nivora.errorOutput();
    ASSERT_TRUE(snowsOn("WL-2", shots)) << nivora.errorOutput();
    ASSERT_EQ(
        test::runCommand({"gapplication", "action", "io.nivora.Nivora", "edit-shelves"}).status, 0);
    ASSERT_EQ(test::runCommand({"swaymsg", "-s", outer, "[title=\"wlroots - WL-2\"] kill"}).status,
              0);
    ASSERT_TRUE(test::waitUntil([] { return outputs().size() == 1; }));
    // That output's globe ends, and only that one.
    EXPECT_TRUE(test::waitUntil([&] { return ended() == 1; })) << nivora.errorOutput();
    EXPECT_TRUE(snowsOn("WL-1", shots)) << nivora.errorOutput();
    EXPECT_EQ(ended(), 1);
    nivora.terminate();
    EXPECT_EQ(nivora.wait(10), 0) << nivora.errorOutput();
}

// GDK would end the run with status 1; the program says why and leaves as on a session's end,
// with the settings file whole. Sway goes for good: this case ends its compositor.
TEST_F(WaylandOutputs, TheCompositorGoingAwayEndsTheRunCleanly) {
    ASSERT_TRUE(snowsOn("HEADLESS-1", shots)) << nivora->errorOutput();
    const auto snow = [&] {
        const auto stored = nlohmann::json::parse(home.settingsFile(), nullptr, false);
        if (!stored.is_object() || !stored.value("globeSettings", nlohmann::json()).is_object())
            return -1.0;
        return stored["globeSettings"].value("snow", -1.0);
    };
    ASSERT_EQ(test::runCommand({"gapplication", "action", "io.nivora.Nivora", "set", "'snow|3.6'"})
                  .status,
              0);
    ASSERT_TRUE(test::waitUntil([&] { return snow() == 3.6; })) << snow();

    // Its answer may not come: sway closes its connections as it goes.
    test::runCommand({"swaymsg", "exit"});
    EXPECT_EQ(nivora->wait(20), std::optional<int>(0)) << nivora->errorOutput();
    EXPECT_EQ(logLines("the Wayland compositor has gone: the session is over"), 1);
    EXPECT_EQ(snow(), 3.6);
}

}  // namespace
}  // namespace nivora
