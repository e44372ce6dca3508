/*
 * Follows the settings from the table's defaults through the stored dictionary and the command
 * line to the loaded result, and from there to the page's JSON and back into the store. Each layer
 * replaces the one before only with values it can use, and loadSettings reports separately what
 * came from the command line. storeSettings needs that report, so that an option given for one run
 * does not end up in the file. The tests use an in-memory store under the key "globeSettings",
 * made anew in each test that loads or stores.
 */
#include "settings/settings.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/headless/memory_defaults.hpp"

namespace nivora {
namespace {

// Both dereferences are unchecked: call it only once a dictionary has been set under this key. It
// returns a copy, so later writes to the store do not change the result.
Dict stored(MemoryDefaults& defaults) {
    return *defaults.get("globeSettings")->as<Dict>();
}

}  // namespace

TEST(Settings, FortyTwoDefaultsInOrder) {
    const auto& table = settingTable();
    ASSERT_EQ(table.size(), 42u);
    EXPECT_EQ(table.front().name, "fx");
    EXPECT_EQ(table[6].name, "scene");
    EXPECT_EQ(table[40].name, "tidyDays");
    EXPECT_EQ(table.back().name, "desktopTrash");
    Dict gs = defaultSettings();
    // A dictionary holds a name once, so a size equal to the table's shows that no two keys share
    // a name.
    EXPECT_EQ(gs.size(), 42u);
    EXPECT_EQ(gNum(gs, "snow"), 1.8);
    EXPECT_EQ(settingText(gs, "engine"), "gl");
}

// Unlike the readers by type, gNum and gBool convert: a flag counts as 1 or 0, and a number other
// than zero as true. The text "1" is not parsed, and a missing key gives 0 and false instead of
// failing.
TEST(Settings, ReadersAcceptAnyNumber) {
    Dict gs = {{"on", true}, {"off", false}, {"n", 2.5}, {"zero", 0.0}, {"s", "1"}, {"a", Array{}}};
    struct Case {
        const char* key;
        double number;
        bool truth;
    } cases[] = {{"on", 1, true}, {"off", 0, false}, {"n", 2.5, true},     {"zero", 0, false},
                 {"s", 0, false}, {"a", 0, false},   {"missing", 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(gNum(gs, c.key), c.number) << c.key;
        EXPECT_EQ(gBool(gs, c.key), c.truth) << c.key;
    }
}

TEST(Settings, LoadLaysStoreAndCommandLineOverDefaults) {
    MemoryDefaults defaults;
    // One entry for each fate a stored value can have: snow and zoom are kept, unknownKey is
    // dropped, stand and light are overwritten by the load, and fx falls back for its type.
    defaults.set("globeSettings", Dict{{"snow", 3.0},
                                       {"unknownKey", 1.0},
                                       {"stand", "walnut"},
                                       {"light", false},
                                       {"zoom", 0.5},
                                       {"fx", "odd type"}});
    auto loaded = loadSettings(defaults, Options({"nivora", "--zoom", "big", "--fall", "rain"}));
    EXPECT_EQ(gNum(loaded.gs, "snow"), 3.0);
    EXPECT_FALSE(loaded.gs.count("unknownKey"));
    EXPECT_EQ(settingText(loaded.gs, "stand"), "auto");
    EXPECT_TRUE(gBool(loaded.gs, "light"));
    EXPECT_EQ(gNum(loaded.gs, "zoom"), 0.5) << "a zoom that is no number keeps the stored value";
    EXPECT_EQ(settingText(loaded.gs, "fall"), "rain");
    // The refused "big" must not show up here as a zoom override, or storing would treat the
    // user's zoom as set for this run.
    EXPECT_EQ(loaded.overrides, (Dict{{"fall", "rain"}}));
    EXPECT_EQ(loaded.gs.at("fx"), Value(true)) << "a stored value of another type: the default";
    EXPECT_TRUE(loaded.useGpu);
}

TEST(Settings, CommandLineOptionsWithNothingAfterThemAreIgnored) {
    MemoryDefaults defaults;
    // --scene is the last word, so there is no value to read and the default stays; the option
    // before it still counts.
    auto loaded = loadSettings(defaults, Options({"nivora", "--room", "desk", "--scene"}));
    EXPECT_EQ(settingText(loaded.gs, "scene"), "christmas");
    EXPECT_EQ(settingText(loaded.gs, "room"), "desk");
    // A value may begin with a dash: "-0.5" belongs to --zoom and is not taken for another option.
    auto zoomed = loadSettings(defaults, Options({"nivora", "--zoom", "-0.5", "--zoom", "0.2"}));
    EXPECT_EQ(gNum(zoomed.gs, "zoom"), -0.5) << "the first occurrence counts";
}

TEST(Settings, WebEngineFromStoreOrCommandLine) {
    MemoryDefaults defaults;
    // The store is still empty here, so the option alone turns the GPU off; below, the stored
    // engine does so without the option.
    EXPECT_FALSE(loadSettings(defaults, Options({"nivora", "--web-engine"})).useGpu);
    defaults.set("globeSettings", Dict{{"engine", "web"}});
    EXPECT_FALSE(loadSettings(defaults, Options({"nivora"})).useGpu);
}

// Files of earlier versions name the GPU engine "metal".
TEST(Settings, TheEarlierEngineNameReadsAsTheGpuEngine) {
    for (const char* stored : {"metal", "gl"}) {
        MemoryDefaults defaults;
        defaults.set("globeSettings", Dict{{"engine", stored}});
        const LoadedSettings loaded = loadSettings(defaults, Options({"nivora"}));
        // The loaded dictionary itself carries the present name, so code that reads engine from it
        // has one GPU name to deal with.
        EXPECT_EQ(loaded.gs.at("engine"), Value("gl")) << stored;
        EXPECT_TRUE(loaded.useGpu) << stored;
    }
}

TEST(Settings, JsonForcesTrainTrackSmokeOffAndIsTheTextOfThePageValue) {
    Dict gs = defaultSettings();
    std::string json = settingsJson(gs);
    auto parsed = nlohmann::json::parse(json);
    EXPECT_EQ(json.find('\n'), std::string::npos) << "compact";
    for (const char* key : {"train", "track", "smoke"}) EXPECT_EQ(parsed[key], false) << key;
    EXPECT_EQ(parsed["snow"], 1.8);
    EXPECT_EQ(parsed["scene"], "christmas");
    EXPECT_EQ(parsed.size(), 42u);
    EXPECT_EQ(pageSettings(gs).dump(), json);
    EXPECT_EQ(gs["train"], Value(true)) << "the dictionary itself keeps its values";
    // The byte 0xff is not valid UTF-8, on which nlohmann's dump throws; the result is an empty
    // object instead of an exception.
    EXPECT_EQ(settingsJson(Dict{{"bad", std::string("\xff")}}), "{}");
}

TEST(Settings, KeyValueParsing) {
    // The key and value of a row are compared only when valid is true. The rows fit a split at the
    // bars that drops empty parts and wants exactly two: "a||1.0" leaves two, "a|1|2" three and
    // "|1.0" one.
    struct Case {
        const char* text;
        bool valid;
        const char* key;
        double value;
    } cases[] = {{"snow|2.5", true, "snow", 2.5}, {"zoom|-0.7", true, "zoom", -0.7},
                 {"a||1.0", true, "a", 1.0},      {"snow|lots", false, "", 0},
                 {"snow", false, "", 0},          {"a|1|2", false, "", 0},
                 {"|1.0", false, "", 0}};
    for (const auto& c : cases) {
        auto kv = parseKeyValue(c.text);
        ASSERT_EQ(bool(kv), c.valid) << c.text;
        if (kv) {
            EXPECT_EQ(kv->first, c.key);
            EXPECT_EQ(kv->second, c.value);
        }
    }
}

TEST(Settings, StoringLeavesOverriddenAndUnknownKeysAsTheFileHasThem) {
    MemoryDefaults defaults;
    defaults.set("globeSettings", Dict{{"scene", "alpine"}, {"nextVersion", Array{1.0}}});
    // The second dictionary names the overrides. Traced: snow is new and is written, scene keeps
    // the file's "alpine" instead of "tokyo", zoom was not in the file and stays out, and
    // nextVersion, a key the table does not know, survives with its array.
    storeSettings(defaults, Dict{{"snow", 1.0}, {"scene", "tokyo"}, {"zoom", 0.0}},
                  Dict{{"scene", "tokyo"}, {"zoom", 0.0}});
    EXPECT_EQ(stored(defaults),
              (Dict{{"snow", 1.0}, {"scene", "alpine"}, {"nextVersion", Array{1.0}}}));
}

}  // namespace nivora
