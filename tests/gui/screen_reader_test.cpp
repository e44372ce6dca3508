// The desktop as a screen reader reads it: the real program on the virtual display with an
// accessibility bus of its own, read through AT-SPI by a small Python reader.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "gui/program_env.hpp"
#include "support/process.hpp"
#include "support/temp_dir.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

// The condition runs at once and then about every 100 ms. The time is looked at only between
// tries, so a slow condition, such as one that starts a reader process, can run past the limit.
bool eventually(const std::function<bool()>& condition, double seconds = 30) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    // One last try, so that a state reached during the final sleep still counts.
    return condition();
}

// Whether a name has an owner on the session bus.
bool owned(const char* name) {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return false;
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
        "NameHasOwner", g_variant_new("(s)", name), G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NONE,
        -1, nullptr, nullptr);
    // g_variant_get writes a whole gboolean, which is int-sized, so a C++ bool would be too small
    // here.
    gboolean has = FALSE;
    // A failed call leaves has at FALSE: an error reads as "no owner" and the caller's polling
    // goes on.
    if (reply) {
        g_variant_get(reply, "(b)", &has);
        g_variant_unref(reply);
    }
    // The session connection is shared within the process; this gives back one reference and does
    // not close it.
    g_object_unref(bus);
    return has;
}

struct ReadIcon {
    double x = 0, y = 0, width = 0, height = 0;  // global
    std::vector<std::string> states;
    bool has(const std::string& state) const {
        return std::find(states.begin(), states.end(), state) != states.end();
    }
};

class ScreenReader : public ::testing::Test, protected test::ProgramHome {
  protected:
    void SetUp() override {
        // The bus first, so that the program and the reader find it rather than start another.
        bus.emplace("/usr/libexec/at-spi-bus-launcher",
                    std::vector<std::string>{"--launch-immediately"});
        ASSERT_TRUE(eventually([] { return owned("org.a11y.Bus"); }));
        compositor.emplace("/usr/bin/xcompmgr", std::vector<std::string>{});
        for (const char* name : {"notes.txt", "Letter to Santa.odt"})
            home.write("Desktop/" + std::string(name), "x");
        // A set NO_AT_BRIDGE keeps the toolkit off the accessibility bus, so the empty entry
        // removes it from the program's variables.
        nivora.emplace(test::programPath(), std::vector<std::string>{"--skip-welcome"},
                       env({{"NO_AT_BRIDGE", ""}}));
    }
    void TearDown() override {
        // TearDown also runs when an assertion stopped SetUp early, so the program or the bus may
        // never have started.
        if (nivora) {
            nivora->terminate();
            EXPECT_EQ(nivora->wait(10), 0) << nivora->errorOutput();
        }
        compositor.reset();
        if (bus) {
            bus->terminate();
            bus->wait(10);
        }
    }
    // The icons the reader finds, by name.
    std::map<std::string, ReadIcon> read() {
        const fs::path out = scratch.path() / "icons";
        // With the last reading's file gone, a poll cannot take old icons for new ones.
        fs::remove(out);
        test::Process reader("/usr/bin/python3", {NIVORA_READ_ICONS, "nivora", out.string()},
                             {{"NO_AT_BRIDGE", ""}});
        std::map<std::string, ReadIcon> icons;
        // A reader that fails or takes over 20 seconds gives an empty map, which the polling
        // callers treat as "not yet".
        if (reader.wait(20) != 0) return icons;
        std::istringstream lines(test::readAll(out));
        for (std::string line; std::getline(lines, line);) {
            // Fields are split by tabs and the frame's numbers by spaces: name "notes.txt", frame
            // "10 20 80 90", then "selectable" and "showing" give x 10, y 20, width 80, height 90
            // and two states.
            std::istringstream fields(line);
            std::string name, frame, state;
            std::getline(fields, name, '\t');
            std::getline(fields, frame, '\t');
            ReadIcon& icon = icons[name];
            std::istringstream(frame) >> icon.x >> icon.y >> icon.width >> icon.height;
            while (std::getline(fields, state, '\t')) icon.states.push_back(state);
        }
        return icons;
    }

    test::TempDir scratch;
    // Destroyed in reverse order, so the program goes before the bus, and the base class's folders
    // outlast both.
    std::optional<test::Process> bus, compositor, nivora;
};

TEST_F(ScreenReader, ReadsEachIconsNameAndAClickedIconAsSelected) {
    std::map<std::string, ReadIcon> icons;
    ASSERT_TRUE(eventually([&] {
        icons = read();
        return icons.size() == 2;
    })) << nivora->errorOutput();
    for (const char* name : {"notes.txt", "Letter to Santa.odt"}) {
        // Stops the test here, since at() would throw for a missing name.
        ASSERT_TRUE(icons.count(name)) << name;
        const ReadIcon& icon = icons.at(name);
        EXPECT_TRUE(icon.has("selectable") && icon.has("focusable") && icon.has("showing")) << name;
        EXPECT_FALSE(icon.has("selected")) << name;
        EXPECT_GT(icon.width, 0) << name;
    }
    // A click inside the frame the reader was told selects that icon, and only it.
    const ReadIcon notes = icons.at("notes.txt");
    // Aims at the middle across and a third of the way down: a frame at 10, 20 sized 80 by 90 is
    // clicked at 50, 50.
    test::Process click(
        "/usr/bin/xdotool",
        {"mousemove", "--sync", std::to_string(std::lround(notes.x + notes.width / 2)),
         std::to_string(std::lround(notes.y + notes.height / 3)), "click", "1"});
    ASSERT_EQ(click.wait(20), 0) << click.errorOutput();
    EXPECT_TRUE(eventually([&] {
        icons = read();
        return icons.count("notes.txt") && icons.at("notes.txt").has("selected") &&
               icons.at("notes.txt").has("focused");
    })) << nivora->errorOutput();
    // Looks at the same reading that showed notes.txt selected, not at a later one.
    ASSERT_TRUE(icons.count("Letter to Santa.odt"));
    EXPECT_FALSE(icons.at("Letter to Santa.odt").has("selected"));
}

}  // namespace
}  // namespace nivora
