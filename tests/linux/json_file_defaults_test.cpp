/*
 * Checks a settings store that keeps its keys in one JSON file, mostly by writing through one
 * JsonFileDefaults and reading through a new one on the same path, so that a pass shows what
 * reached the disk and not what the first object still holds in memory. The cases follow one rule
 * from several sides: reading leaves a bad file where it is, and the first write moves it to a
 * free name beginning with the .corrupt one before the new file takes its place. The rest cover a
 * full disk, settings loaded and stored through the store, and a reload after another writer.
 */
#include "platform/linux/json_file_defaults.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/log.hpp"
#include "settings/settings.hpp"
#include "support/hostile_files.hpp"
#include "support/log_records.hpp"
#include "support/small_disk.hpp"
#include "support/temp_dir.hpp"

namespace nivora {
namespace fs = std::filesystem;

TEST(JsonFileDefaults, EveryTypeSurvivesARestart) {
    test::TempDir dir;
    auto file = dir / "Nivora/defaults.json";
    // The round trip is compared with exact equality, so the date is a whole number of seconds.
    Date when{std::chrono::seconds{1765867800}};
    {
        // The inner block ends this object before the file is opened again, as a restart would;
        // only the file links the two.
        JsonFileDefaults defaults(file);
        defaults.set("flag", true);
        defaults.set("number", 0.35);
        defaults.set("text", "Ünïcode \"quoted\"\n");
        defaults.set("when", when);
        defaults.set("list", Array{"a", 2.0, false});
        // The date inside a dictionary inside a dictionary shows that dates keep their type at
        // depth, not just at the top level.
        defaults.set("dict", Dict{{"k", 1.0}, {"nested", Dict{{"d", when}}}});
        defaults.set("gone", 1.0);
        defaults.remove("gone");
    }
    JsonFileDefaults reread(file);
    EXPECT_EQ(reread.get("flag"), Value(true));
    EXPECT_EQ(reread.get("number"), Value(0.35));
    EXPECT_EQ(reread.get("text"), Value("Ünïcode \"quoted\"\n"));
    EXPECT_EQ(reread.get("when"), Value(when));
    EXPECT_EQ(reread.get("list"), Value(Array{"a", 2.0, false}));
    EXPECT_EQ(reread.get("dict"), Value(Dict{{"k", 1.0}, {"nested", Dict{{"d", when}}}}));
    EXPECT_FALSE(reread.get("gone"));

    // The removal is checked through a third object, so it must have reached the file.
    reread.removeDomain();
    EXPECT_FALSE(JsonFileDefaults(file).get("flag"));
}

TEST(JsonFileDefaults, CorruptFileReadsEmptyAndIsKeptAside) {
    test::TempDir dir;
    // The text stops in the middle of a literal, as a write cut short would leave it.
    auto file = dir.write("defaults.json", "{\"welcomeDone\": tru");
    JsonFileDefaults defaults(file);
    EXPECT_FALSE(defaults.get("welcomeDone"));
    EXPECT_EQ(test::readAll(file), "{\"welcomeDone\": tru") << "untouched until the next write";
    // This first write is what moves the bad file aside; until here it has only been read.
    defaults.set("welcomeDone", true);
    EXPECT_EQ(test::readAll(dir / "defaults.json.corrupt"), "{\"welcomeDone\": tru");
    EXPECT_EQ(JsonFileDefaults(file).get("welcomeDone"), Value(true));
}

// Whatever sits where the settings file should be is kept aside whole, never replaced.
TEST(JsonFileDefaults, EveryUnreadableFileIsKeptAsideUnderAFreeName) {
    test::TempDir dir;
    const fs::path file = dir / "defaults.json";
    int warnings = 0;
    // The observer holds a reference to the local counter, so it is taken off again below before
    // the counter goes out of scope.
    setLogObserver([&](const LogRecord& r) { warnings += r.level == LogLevel::warning; });
    const std::vector<std::string> texts = {
        "{\"welcomeDone\": tru",
        "{\"a\": " + std::string(200000, '[') + std::string(200000, ']') + "}",
        "[1, 2]",
        "\"text\"",
        "\xff\xfe not even UTF-8",
    };
    for (const std::string& text : texts) {
        // Each round overwrites the good file of the round before under the same name, so the five
        // bad files need five different names to be kept.
        dir.write("defaults.json", text);
        JsonFileDefaults defaults(file);
        EXPECT_FALSE(defaults.get("welcomeDone")) << text.substr(0, 20);
        defaults.set("welcomeDone", true);
        // The second write finds the store's own good file and must not move that aside too: an
        // extra file or warning would break the totals below.
        defaults.set("welcomeDone", false);
        EXPECT_EQ(JsonFileDefaults(file).get("welcomeDone"), Value(false));
    }
    setLogObserver({});
    EXPECT_EQ(warnings, int(texts.size())) << "one warning for each file kept aside";
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path() != file) kept.push_back(test::readAll(entry.path()));
    // A directory is listed in no fixed order and the kept names are not assumed, so both sides
    // are sorted and compared by content.
    std::sort(kept.begin(), kept.end());
    std::vector<std::string> expected = texts;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(kept, expected);
}

TEST(JsonFileDefaults, WhatIsNotARegularFileReadsEmptyAndIsKeptAside) {
    for (const test::HostileFile& hostile : test::kHostileFiles) {
        // A new folder for each kind leaves the .corrupt name free each time.
        test::TempDir dir;
        hostile.make(dir / "defaults.json");
        JsonFileDefaults defaults(dir / "defaults.json");
        EXPECT_FALSE(defaults.get("welcomeDone")) << hostile.what;
        defaults.set("welcomeDone", true);
        EXPECT_EQ(JsonFileDefaults(dir / "defaults.json").get("welcomeDone"), Value(true));
        // symlink_status looks at the entry itself, so a link that leads nowhere still counts as
        // kept.
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "defaults.json.corrupt"))) << hostile.what;
    }
}

TEST(JsonFileDefaults, AFullDiskFailsOnceAndKeepsTheFile) {
    test::SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    test::LogRecords logged;
    JsonFileDefaults defaults(disk / "defaults.json");
    // One good write before the disk fills gives the failed writes something they could destroy.
    defaults.set("welcomeDone", true);
    disk.fill();
    // Five writes fail in a row, yet only one error may be logged.
    for (int i = 0; i < 5; ++i) defaults.set("tidyDays", double(i));
    EXPECT_EQ(JsonFileDefaults(disk / "defaults.json").get("tidyDays"), std::nullopt);
    EXPECT_EQ(JsonFileDefaults(disk / "defaults.json").get("welcomeDone"), Value(true));
    EXPECT_EQ(logged.count(LogLevel::error, "settings"), 1);
    EXPECT_TRUE(defaults.get("tidyDays")) << "the running program keeps the value";
    disk.makeRoom();
    // With room again the same object must write again: an earlier failure does not stop later
    // attempts.
    defaults.set("tidyDays", 7.0);
    EXPECT_EQ(JsonFileDefaults(disk / "defaults.json").get("tidyDays"), Value(7.0));
}

TEST(JsonFileDefaults, AFolderInPlaceOfTheFileIsKeptAside) {
    test::TempDir dir;
    // Writing to a path below defaults.json makes a folder of that name; it must be moved with its
    // contents.
    dir.write("defaults.json/inside", "mine");
    JsonFileDefaults defaults(dir / "defaults.json");
    EXPECT_FALSE(defaults.get("welcomeDone"));
    defaults.set("welcomeDone", true);
    EXPECT_EQ(JsonFileDefaults(dir / "defaults.json").get("welcomeDone"), Value(true));
    EXPECT_EQ(test::readAll(dir / "defaults.json.corrupt" / "inside"), "mine");
}

}  // namespace nivora

namespace nivora {

// A settings file of garbage: every refused value reads as its default, and the keys the program
// does not know are still in the file after it writes its own.
TEST(JsonFileDefaults, GarbageSettingsReadAsDefaultsAndUnknownKeysStay) {
    test::TempDir dir;
    auto file = dir / "Nivora/defaults.json";
    // The refused values are of a wrong type, out of range or of a wrong shape; 1e308 is still a
    // finite double, so only a range check stops it.
    dir.write("Nivora/defaults.json", R"({"globeSettings": {
        "zoom": 1e308, "snow": "lots", "fx": {"a": [1]}, "tidyDays": -1, "gx": [0.5],
        "scene": 7, "engine": "metal", "future": {"x": [1, 2]}}, "other": 3})");
    JsonFileDefaults defaults(file);
    const LoadedSettings loaded = loadSettings(defaults, Options({"nivora"}));
    for (const char* key : {"zoom", "snow", "fx", "tidyDays", "gx", "scene"})
        EXPECT_EQ(loaded.gs.at(key), settingKey(key)->fallback) << key;
    EXPECT_EQ(loaded.gs.at("engine"), Value("gl"));
    EXPECT_FALSE(loaded.gs.count("future"));

    // The loaded settings no longer hold "future", so storing has to merge them into the
    // dictionary already in the store; replacing it would lose that key.
    storeSettings(defaults, loaded.gs, loaded.overrides);
    JsonFileDefaults reread(file);
    const Dict stored = *reread.get("globeSettings")->as<Dict>();
    EXPECT_EQ(stored.at("future"), Value(Dict{{"x", Array{1.0, 2.0}}}));
    EXPECT_EQ(stored.at("zoom"), Value(1.0));
    EXPECT_EQ(stored.at("engine"), Value("gl"));
    EXPECT_EQ(reread.get("other"), Value(3.0));
}

// Only what someone else wrote counts as a change; a spoilt file is said once, keeps the values
// read before, and is kept aside by the next write.
TEST(JsonFileDefaults, ReloadTakesOnlyOtherWritersGoodFiles) {
    test::TempDir dir;
    auto file = dir.write("defaults.json", "{\"scene\": \"alps\"}");
    JsonFileDefaults defaults(file);
    EXPECT_FALSE(defaults.reload()) << "nothing changed since the start";
    defaults.set("scene", "tokyo");
    EXPECT_FALSE(defaults.reload()) << "our own write";
    dir.write("defaults.json", "{\"scene\": \"paris\"}");
    EXPECT_TRUE(defaults.reload());
    EXPECT_EQ(defaults.get("scene"), Value("paris"));

    test::LogRecords logged;
    // Two reloads of the same spoilt text give one warning, and the scene read last stays in
    // memory; the next write then puts "paris" in the new file.
    dir.write("defaults.json", "{\"scene\": ");
    EXPECT_FALSE(defaults.reload());
    EXPECT_FALSE(defaults.reload());
    EXPECT_EQ(defaults.get("scene"), Value("paris"));
    EXPECT_EQ(logged.count(LogLevel::warning), 1);
    defaults.set("welcomeDone", true);
    EXPECT_EQ(test::readAll(dir / "defaults.json.corrupt"), "{\"scene\": ");
    EXPECT_EQ(JsonFileDefaults(file).get("scene"), Value("paris"));
}

}  // namespace nivora
