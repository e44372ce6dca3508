#include "desktop/icon_places.hpp"

#include <gtest/gtest.h>

#include "base/log.hpp"
#include "support/temp_dir.hpp"
#include "support/tricky_names.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

TEST(IconPlaces, NoFileNoPlaces) {
    test::TempDir dir;
    EXPECT_TRUE(loadIconPlaces(dir / "places.json").empty());
}

TEST(IconPlaces, EveryNameSurvivesARoundTrip) {
    test::TempDir dir;
    IconPlaces places;
    double x = 10;
    for (const auto& name : test::trickyNames) places[name] = {x += 100, 52};
    places[std::string("not utf-8 \xff\xfe.txt")] = {5, 6};
    places[std::string(255, 'n')] = {7.5, 8};
    ASSERT_TRUE(saveIconPlaces(dir / "Nivora/places.json", places));
    EXPECT_EQ(loadIconPlaces(dir / "Nivora/places.json"), places);
}

TEST(IconPlaces, GarbageIsKeptAsideNeverOverAnotherFile) {
    test::TempDir dir;
    const std::string garbage[] = {"{not json", "[1,2,3]", R"({"places":[{"name":"a"}]})",
                                   R"({"places":[{"hex":"zz","x":1,"y":2}]})"};
    const fs::path file = dir / "places.json";
    std::vector<LogLevel> levels;
    setLogObserver([&](const LogRecord& r) { levels.push_back(r.level); });
    for (const std::string& text : garbage) {
        dir.write("places.json", text);
        EXPECT_TRUE(loadIconPlaces(file).empty()) << text;
        EXPECT_FALSE(fs::exists(file)) << text;
    }
    setLogObserver({});
    EXPECT_EQ(test::readAll(dir / "places.json.corrupt"), garbage[0]);
    EXPECT_EQ(test::readAll(dir / "places.json 4.corrupt"), garbage[3]);
    EXPECT_EQ(levels, std::vector<LogLevel>(4, LogLevel::warning));
}

}  // namespace
}  // namespace nivora
