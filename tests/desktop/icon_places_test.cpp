#include "desktop/icon_places.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/log.hpp"
#include "support/hostile_files.hpp"
#include "support/log_records.hpp"
#include "support/temp_dir.hpp"
#include "support/tricky_names.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

TEST(IconPlaces, NoFileNoPlaces) {
    test::TempDir dir;
    EXPECT_TRUE(loadIconPlaces(dir / "places.json", {}).empty());
}

TEST(IconPlaces, EveryNameSurvivesARoundTrip) {
    test::TempDir dir;
    IconPlaces places;
    double x = 10;
    // Each step adds 100, giving 110, 210 and so on, so places swapped between names would show.
    for (const auto& name : test::trickyNames) places[name] = {x += 100, 52};
    // JSON text must be UTF-8, so this name cannot be stored as a plain string and still has to
    // come back byte for byte.
    places[std::string("not utf-8 \xff\xfe.txt")] = {5, 6};
    places[std::string(255, 'n')] = {7.5, 8};
    // The Nivora folder does not exist yet, so saving has to create it.
    ASSERT_TRUE(saveIconPlaces(dir / "Nivora/places.json", places, {1920, 0}));
    EXPECT_EQ(loadIconPlaces(dir / "Nivora/places.json", {1920, 0}), places);
}

// The file measures from the main screen's top left, wherever that lies on the X screen: a place
// written with the main screen at the X origin is the same spot on it when the screen lies
// elsewhere, and is written back as it was.
TEST(IconPlaces, TheFileMeasuresFromTheMainScreensTopLeft) {
    struct Case {
        Point origin;
        Point global;
    } cases[] = {{{0, 0}, {100, 52.5}}, {{1920, 0}, {2020, 52.5}}, {{-1280, 300}, {-1180, 352.5}}};
    // Each global point is the origin plus (100, 52.5): -1280 + 100 = -1180 and 300 + 52.5 =
    // 352.5.
    for (const Case& c : cases) {
        test::TempDir dir;
        dir.write("places.json", R"({"places":[{"name":"a.txt","x":100,"y":52.5}]})");
        const IconPlaces places = loadIconPlaces(dir / "places.json", c.origin);
        EXPECT_EQ(places, (IconPlaces{{"a.txt", c.global}})) << c.origin.x;
        ASSERT_TRUE(saveIconPlaces(dir / "places.json", places, c.origin));
        // Reads the raw JSON rather than calling loadIconPlaces(), whose added origin would hide
        // what was really written.
        const auto stored = nlohmann::json::parse(test::readAll(dir / "places.json"));
        EXPECT_EQ(stored["places"][0]["x"], 100) << c.origin.x;
        EXPECT_EQ(stored["places"][0]["y"], 52.5) << c.origin.x;
    }
}

// Read at every start: a FIFO or a device there must not hold the start up for good.
TEST(IconPlaces, WhatIsNotARegularFileIsKeptAsideUnread) {
    for (const test::HostileFile& hostile : test::kHostileFiles) {
        test::TempDir dir;
        test::LogRecords logged;
        hostile.make(dir / "places.json");
        EXPECT_TRUE(loadIconPlaces(dir / "places.json", {}).empty()) << hostile.what;
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir / "places.json"))) << hostile.what;
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "places.json.corrupt"))) << hostile.what;
        EXPECT_EQ(logged.count(LogLevel::warning, "desktop"), 1) << hostile.what;
    }
}

TEST(IconPlaces, GarbageIsKeptAsideNeverOverAnotherFile) {
    test::TempDir dir;
    // The texts fail at different depths: no JSON at all, a list instead of an object, a place
    // without coordinates, and a hex name with invalid digits.
    const std::string garbage[] = {"{not json", "[1,2,3]", R"({"places":[{"name":"a"}]})",
                                   R"({"places":[{"hex":"zz","x":1,"y":2}]})"};
    const fs::path file = dir / "places.json";
    std::vector<LogLevel> levels;
    setLogObserver([&](const LogRecord& r) { levels.push_back(r.level); });
    for (const std::string& text : garbage) {
        dir.write("places.json", text);
        EXPECT_TRUE(loadIconPlaces(file, {}).empty()) << text;
        EXPECT_FALSE(fs::exists(file)) << text;
    }
    // The observer holds a reference to the local `levels`, so it must be removed before the test
    // returns.
    setLogObserver({});
    EXPECT_EQ(test::readAll(dir / "places.json.corrupt"), garbage[0]);
    // The fourth bad file gets a numbered name, so the first one's contents are still there
    // unchanged.
    EXPECT_EQ(test::readAll(dir / "places.json 4.corrupt"), garbage[3]);
    EXPECT_EQ(levels, std::vector<LogLevel>(4, LogLevel::warning));
}

}  // namespace
}  // namespace nivora
