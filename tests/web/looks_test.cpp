// What the drawing of the looks can break: hundreds of icon boxes, a resize, reduced motion,
// and calls that come before (or without) the pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "page_driver.hpp"
#include "support/temp_dir.hpp"

namespace nivora::test {

namespace {

// n icon boxes in rows over a w-point-wide page, with ages from 0 to 99 days.
std::string manyIcons(int n, int w) {
    std::ostringstream rects, ages, names;
    const int columns = std::max(1, w / 60);
    for (int i = 0; i < n; ++i) {
        const int l = (i % columns) * 60, t = (i / columns) * 70;
        const char* comma = i ? "," : "";
        rects << comma << "[" << l << "," << t << "," << l + 104 << "," << t + 100 << "]";
        ages << comma << (i * 37) % 100;
        names << comma << "\"file " << i << "\"";
    }
    return "__icons([" + rects.str() + "],[" + ages.str() + "],[" + names.str() + "])";
}

const char* kShelves = R"(__setShelves([{"id":"a","name":"Work","x":40,"y":40,"w":300,"h":160},)"
                       R"({"id":"b","name":"","x":400,"y":220,"w":240,"h":120}]))";

// The page's background colour, which a look covers everywhere.
constexpr unsigned kBackground = 0xff0c1224;

class LookPage : public ::testing::TestWithParam<const char*> {};

TEST_P(LookPage, DrawsHundredsOfIconsAndFollowsAResize) {
    PageDriver page(sharedEngine(), false, 800, 500);
    ASSERT_TRUE(page.open(std::string("app://local/") + GetParam()));
    page.call("__setTime(21.0)");
    page.call("__setMess(12.0)");
    page.call(R"(__setNames(["Work","Photos","Music"]))");
    page.call(kShelves);
    page.call(R"(__setSettings({"zoom":0.0}))");
    page.call(manyIcons(400, 800));
    page.sync();
    ASSERT_TRUE(page.waitDrawn());
    EXPECT_GT(page.snapshot().distinctColours(16), 8);

    ASSERT_TRUE(page.resize(520, 700));
    ASSERT_TRUE(page.waitDrawn());
    Pixels pixels = page.snapshot();
    ASSERT_EQ(pixels.width, 520);
    ASSERT_EQ(pixels.height, 700);
    EXPECT_NE(pixels.at(pixels.width - 3, pixels.height - 3), kBackground)
        << "the corner was left bare";
    EXPECT_NE(pixels.at(pixels.width - 3, 3), kBackground) << "the corner was left bare";
    EXPECT_EQ(page.errors(), std::vector<std::string>{});
}

// Each season, weather and time of day paints its own things (lamps, a fire, a moon's road,
// the weather on a window): every one of them is drawn once, paused, without an error.
TEST_P(LookPage, PaintsEverySeasonWeatherAndHour) {
    PageDriver page(sharedEngine(), false, 640, 400);
    ASSERT_TRUE(page.open(std::string("app://local/") + GetParam()));
    page.call("__pause(true)");
    page.call(kShelves);
    page.call(manyIcons(12, 640));
    for (const char* season : {"spring", "summer", "autumn", "winter"}) {
        for (const char* weather : {"sunny", "cloudy", "rain", "snow", "fog"}) {
            for (const char* hour : {"2.5", "7.0", "12.0", "18.5", "21.0"}) {
                page.call(std::string("__setSeason('") + season + "')");
                page.call(std::string("__setWeather('") + weather + "')");
                page.call(std::string("__setTime(") + hour + ")");
                page.sync();
                ASSERT_TRUE(page.waitDrawn()) << season << " " << weather << " " << hour;
            }
        }
    }
    EXPECT_GT(page.snapshot().distinctColours(16), 8);
    EXPECT_EQ(page.errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Looks, LookPage,
                         ::testing::Values("room.html", "library.html", "garden.html",
                                           "garden2.html", "winter.html", "winter2.html",
                                           "winter3.html", "winter4.html", "shelves.html",
                                           "flat.html", "index.html",
                                           "winter5.html?scene=christmas"),
                         [](const auto& test) {
                             std::string name;
                             for (char c : std::string(test.param))
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

// With reduced motion falling snow still falls, a few times a second at most.
TEST(ReducedMotion, FallingThingsMoveAFewTimesASecond) {
    PageDriver page(sharedEngine(), false);
    ASSERT_TRUE(page.open("app://local/winter.html"));
    page.call("__setWeather('snow')");
    page.call(R"(__setSettings({"reduceMotion":true,"snow":1.8}))");
    page.sync();
    ASSERT_TRUE(page.waitDrawn());
    const long before = page.callbacks();
    runFor(2.0);
    const long during = page.callbacks() - before;
    // A moving frame is a wait and a frame: two callbacks, at most four frames a second.
    EXPECT_GT(during, 0) << "nothing moved";
    EXPECT_LE(during, 2 * 4 * 2 + 4);
    EXPECT_EQ(page.errors(), std::vector<std::string>{});
}

// A copy of the asset folder without pictures: every call lands before (and without) them, and
// the web globe paints its own stand-ins.
TEST(GlobeWithoutPictures, TakesCallsAndPaintsStandIns) {
    startGtk();
    TempDir folder;
    std::filesystem::copy(std::filesystem::path(NIVORA_BINARY_DIR) / "web", folder / "web",
                          std::filesystem::copy_options::recursive);
    std::filesystem::remove_all(folder / "web/assets");
    AssetHandler assets{folder / "web"};
    WebKitEngine engine{assets};
    for (const char* zoom : {"0.0", "1.0"}) {
        PageDriver page(engine, false);
        ASSERT_TRUE(page.open("app://local/winter5.html?scene=alpine"));
        page.call(std::string(R"(__setSettings({"fall":"snow","zoom":)") + zoom + "})");
        page.call(manyIcons(12, 640));
        page.call("__shake()");
        page.sync();
        ASSERT_TRUE(page.waitDrawn());
        Pixels pixels = page.snapshot();
        EXPECT_GT(pixels.distinctColours(16), 8) << "zoom " << zoom;
        EXPECT_EQ(page.errors(), std::vector<std::string>{}) << "zoom " << zoom;
    }
}

}  // namespace

}  // namespace nivora::test
