// Every key of the settings table keeps a good value and refuses a wrong type, a value out of its
// range, NaN, huge numbers and nested values; loading replaces what it refuses by the default.
#include "settings/setting_table.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "platform/headless/memory_defaults.hpp"
#include "settings/settings.hpp"
#include "support/log_records.hpp"

namespace nivora {
namespace {

// For a number key, outside lies past an end of the range; for a text key it is a word the key
// does not offer; for a flag, which has no range, it is a nested dictionary.
struct KeyCase {
    const char* key;
    Value good;  // not the default, so that a kept value shows
    Value outside;
};

// GoogleTest finds this by argument-dependent lookup; without it a failing case would print the
// bytes of the struct instead of its key.
void PrintTo(const KeyCase& c, std::ostream* out) {
    *out << c.key;
}

// Stands before kCases because objects at namespace scope in one file are initialised from top to
// bottom, and kCases copies this one.
const Value kNested = Dict{{"zoom", Array{1.0}}};
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Several pairs close in on a limit: gx keeps 1.0 and refuses 1.1, gy keeps 0.0 and refuses -0.1.
// The scene pair differs by one capital letter, so words must match in case too.
const KeyCase kCases[] = {
    {"fx", false, kNested},
    {"warp", 2.0, 2.5},
    {"magnify", 0.0, -0.1},
    {"rim", 1.2, 3.0},
    {"chroma", 0.45, -1.0},
    {"refl", 1.5, 20.0},
    {"scene", "kelp", "Kelp"},
    {"fall", "petals", "hail"},
    {"fog", false, kNested},
    {"frost", 2.8, -0.5},
    {"iconGlass", false, kNested},
    {"peek", 0.3, -1.0},
    {"shakeGesture", false, kNested},
    {"train", false, kNested},
    {"track", false, kNested},
    {"trainSpeed", 2.0, 100.0},
    {"skaters", false, kNested},
    {"walkers", false, kNested},
    {"smoke", false, kNested},
    {"flicker", false, kNested},
    {"snow", 5.5, -5.0},
    {"fallSpd", 0.45, -2.0},
    {"reduceMotion", true, kNested},
    {"light", true, kNested},
    {"engine", "web", "vulkan"},
    {"zoom", -0.7, 1e308},
    {"room", "desk", "attic"},
    {"stand", "walnut", "marble"},
    {"pauseOnBattery", false, kNested},
    {"gx", 1.0, 1.1},
    {"gy", 0.0, -0.1},
    {"manual", true, kNested},
    {"avoid", false, kNested},
    {"ageOn", false, kNested},
    {"ageStart", 3.0, -1.0},
    {"ageFull", 90.0, 1e6},
    {"ageDepth", 0.35, 1.5},
    {"agePile", true, kNested},
    {"ageFolders", false, kNested},
    {"tidyOn", false, kNested},
    {"tidyDays", 7.0, -1.0},
    {"desktopTrash", true, kNested},
};

// A value of another type than the key's.
Value wrongType(const SettingKey& key) {
    // A number key gets the text "1", so digits in a text must not be converted; flags and texts
    // get 1.0, so a flag must not take a one for true.
    return key.type == SettingType::number ? Value("1") : Value(1.0);
}

class SettingTableKey : public ::testing::TestWithParam<KeyCase> {
  protected:
    // The lookup is dereferenced unchecked, so the key has to be in the table; the first test
    // asserts that before it calls this.
    const SettingKey& key() const { return *settingKey(GetParam().key); }
};

TEST_P(SettingTableKey, KeepsAGoodValueAndRefusesTheRest) {
    ASSERT_TRUE(settingKey(GetParam().key));
    EXPECT_NE(GetParam().good, key().fallback) << "a case that shows the value is kept";
    auto kept = key().accept(GetParam().good);
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, GetParam().good);
    // For a text or a flag the numbers here are merely of the wrong type; for a number key they
    // try the range check. NaN compares false with both limits, so a check that asks "below or
    // above?" would let it through. The last value wraps the good one in an array, which must not
    // be unwrapped.
    for (const Value& bad : {GetParam().outside, wrongType(key()), Value(kNaN),
                             Value(std::numeric_limits<double>::infinity()), Value(1e308), kNested,
                             Value(Array{GetParam().good})}) {
        auto refused = key().accept(bad);
        // Has to be an ASSERT: the next line reads error(), which a kept value does not have.
        ASSERT_FALSE(refused);
        EXPECT_NE(refused.error().text.find(GetParam().key), std::string::npos)
            << "the refusal names the key: " << refused.error().text;
    }
}

// What the renderer and the menu read: the stored value when kept, the default when refused.
TEST_P(SettingTableKey, LoadingAndReadingReplaceARefusedValueByTheDefault) {
    MemoryDefaults defaults;
    for (const Value& stored : {GetParam().good, GetParam().outside, wrongType(key())}) {
        // What accept says here sets what the load has to do below, so the two cannot drift apart.
        const bool good = bool(key().accept(stored));
        defaults.set("globeSettings", Dict{{GetParam().key, stored}});
        // Made before the load and anew for each value, so that the count belongs to a single
        // load.
        test::LogRecords log;
        const Dict gs = loadSettings(defaults, Options({"nivora"})).gs;
        EXPECT_EQ(log.count(LogLevel::warning, "settings"), good ? 0 : 1)
            << "a refused value is logged";
        if (key().name == "stand" || key().name == "light") continue;  // every load sets these
        EXPECT_EQ(gs.at(key().name), good ? stored : key().fallback);
        // The readers get the dictionary as stored, not the loaded one, and must reach the same
        // result: "Kelp" for scene reads as the default both ways.
        const Dict raw{{GetParam().key, stored}};
        switch (key().type) {
            case SettingType::flag:
                EXPECT_EQ(Value(settingFlag(raw, key().name)), gs.at(key().name));
                break;
            case SettingType::number:
                EXPECT_EQ(Value(settingNumber(raw, key().name)), gs.at(key().name));
                break;
            case SettingType::text:
                EXPECT_EQ(Value(settingText(raw, key().name)), gs.at(key().name));
                break;
        }
    }
}

// The key becomes the last part of the test's name, so keys have to be unique and free of signs
// such as dashes, which GoogleTest refuses in names.
INSTANTIATE_TEST_SUITE_P(Keys, SettingTableKey, ::testing::ValuesIn(kCases),
                         [](const auto& test) { return std::string(test.param.key); });

TEST(SettingTable, EveryKeyHasACaseAndEveryDefaultIsAccepted) {
    std::set<std::string> cased;
    for (const KeyCase& c : kCases) cased.insert(c.key);
    for (const SettingKey& key : settingTable()) {
        EXPECT_TRUE(cased.count(key.name)) << key.name << " has no case above";
        EXPECT_TRUE(key.accept(key.fallback)) << key.name;
        for (const LabelledValue& step : key.steps)
            EXPECT_TRUE(key.accept(step.value)) << key.name << " offers " << step.label;
    }
    // The loop shows that each key of the table has a case; equal sizes then rule out a case for a
    // key the table does not have.
    EXPECT_EQ(cased.size(), settingTable().size());
}

TEST(SettingTable, SlidersStepThroughTheirWholeRange) {
    const std::vector<double> zoom = settingKey("zoom")->sliderSteps();
    ASSERT_EQ(zoom.size(), 18u);
    // Eighteen evenly spaced values from -0.7 to 1.0 lie 0.1 apart. The ends are compared exactly,
    // so a running sum of tenths that misses 1.0 by a rounding error would fail.
    EXPECT_EQ(zoom.front(), -0.7);
    EXPECT_EQ(zoom.back(), 1.0);
    EXPECT_EQ(settingKey("gx")->sliderSteps().size(), 11u);
    EXPECT_TRUE(settingKey("snow")->sliderSteps().empty());
}

TEST(SettingTable, CommandLineWordsReadAsTheSettingsType) {
    EXPECT_EQ(*settingKey("zoom")->parse("-0.5"), Value(-0.5));
    EXPECT_FALSE(settingKey("zoom")->parse("big"));
    // "2" is a good number but beyond what zoom takes, so parse checks the range as well as the
    // form.
    EXPECT_FALSE(settingKey("zoom")->parse("2"));
    EXPECT_EQ(*settingKey("scene")->parse("tokyo"), Value("tokyo"));
    EXPECT_FALSE(settingKey("scene")->parse("atlantis"));
}

}  // namespace
}  // namespace nivora
