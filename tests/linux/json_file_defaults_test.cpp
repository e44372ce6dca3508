#include "platform/linux/json_file_defaults.hpp"

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

namespace nivora {

TEST(JsonFileDefaults, EveryTypeSurvivesARestart) {
    test::TempDir dir;
    auto file = dir / "Nivora/defaults.json";
    Date when{std::chrono::seconds{1765867800}};
    {
        JsonFileDefaults defaults(file);
        defaults.set("flag", true);
        defaults.set("number", 0.35);
        defaults.set("text", "Ünïcode \"quoted\"\n");
        defaults.set("when", when);
        defaults.set("list", Array{"a", 2.0, false});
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

    reread.removeDomain();
    EXPECT_FALSE(JsonFileDefaults(file).get("flag"));
}

TEST(JsonFileDefaults, CorruptFileReadsEmptyAndIsKeptAside) {
    test::TempDir dir;
    auto file = dir.write("defaults.json", "{\"welcomeDone\": tru");
    JsonFileDefaults defaults(file);
    EXPECT_FALSE(defaults.get("welcomeDone"));
    EXPECT_EQ(test::readAll(file), "{\"welcomeDone\": tru") << "untouched until the next write";
    defaults.set("welcomeDone", true);
    EXPECT_EQ(test::readAll(dir / "defaults.json.corrupt"), "{\"welcomeDone\": tru");
    EXPECT_EQ(JsonFileDefaults(file).get("welcomeDone"), Value(true));
}

}  // namespace nivora
