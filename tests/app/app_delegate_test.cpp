/*
 * Starts the application's delegate on in-memory platform doubles and checks how launch combines
 * stored defaults, command-line options and built-in values. Tests that need stored values put
 * them into platform.defaults before start(), then read the result through the delegate's
 * accessors. Changes go in through the menu and slider handlers and are checked both in the
 * running settings and in the stored "globeSettings" dictionary. The two can differ, because
 * command-line overrides count for the run but are kept out of the store.
 */
#include "app/app_delegate.hpp"

#include <gtest/gtest.h>

#include "platform/headless/memory_defaults.hpp"
#include "settings/scene_catalogue.hpp"
#include "settings/settings.hpp"
#include "support/test_platform.hpp"

namespace nivora {

TEST(AppDelegate, LaunchReadsOptionsAndStoredValues) {
    test::TestPlatform platform;
    platform.defaults.set("buriedNames", Array{"a.txt", "b.txt"});
    // Eighteen strings are the one shape that is accepted, so the stored plates survive the
    // launch.
    platform.defaults.set("shelfNames", Array(18, Value("Plate")));
    AppDelegate app(platform.platform(),
                    Options({"nivora", "--time", "evening", "--theme", "beach", "--bury", "c,,d,",
                             "--pause", "--web", "/srv/web"}));
    app.start();
    EXPECT_EQ(app.hour(), -1) << "an hour that is no number follows the clock";
    EXPECT_EQ(app.theme(), "beach");
    EXPECT_EQ(app.assetRoot(), "/srv/web");
    // Stored and command-line names are merged. "c,,d," splits into c, an empty part, d and
    // another empty part, and the empty ones are dropped, which leaves four names.
    EXPECT_EQ(app.buried(), (std::set<std::string>{"a.txt", "b.txt", "c", "d"}));
    EXPECT_EQ(app.shelfNames().front(), "Plate");
    EXPECT_TRUE(app.userPaused());
    EXPECT_TRUE(app.gBool("light"));
}

// Decoded ahead only when the globe look will draw it: the stored scene's picture, or none.
TEST(AppDelegate, TheFirstScenePictureIsTheStoredScenesWhenTheRendererDrawsTheGlobe) {
    MemoryDefaults defaults;
    // Takes the words by value because the program name and asset root are put in front of them.
    // The defaults are captured by reference, so a scene stored between two calls counts for the
    // second.
    auto first = [&](std::vector<std::string> words) {
        words.insert(words.begin(), {"nivora", "--web", "/srv/web"});
        return AppDelegate::firstScenePicture(defaults, Options(words));
    };
    EXPECT_EQ(first({}), "/srv/web" + scenePicture("christmas"));
    defaults.set("globeSettings", Dict{{"scene", "alpine"}});
    EXPECT_EQ(first({"--theme", "globe"}), "/srv/web" + scenePicture("alpine"));
    EXPECT_EQ(first({"--theme", "beach"}), std::nullopt);
    // With the web engine the page draws the globe, so there is no picture to decode for the
    // renderer.
    EXPECT_EQ(first({"--web-engine"}), std::nullopt);
}

TEST(AppDelegate, ShelfNamesNeedExactlyEighteenStrings) {
    // One too few, one too many, and the right count with a number at index 3.
    for (Array stored : {Array(17, Value("x")), Array(19, Value("x")), [] {
                             Array a(18, Value("x"));
                             a[3] = 1.0;
                             return a;
                         }()}) {
        test::TestPlatform platform;
        platform.defaults.set("shelfNames", stored);
        AppDelegate app(platform.platform(), Options({"nivora"}));
        app.start();
        // A bad list is dropped whole, not repaired: even the seventeen good strings of the third
        // case give way to eighteen empty ones.
        EXPECT_EQ(app.shelfNames(), std::vector<std::string>(18));
    }
}

TEST(AppDelegate, MenuActionsChangeAndStoreSettings) {
    test::TestPlatform platform;
    AppDelegate app(platform.platform(), Options({"nivora"}));
    app.start();

    app.gToggle(Value("fog"));
    EXPECT_FALSE(app.gBool("fog"));
    app.gToggle(Value(1.0));  // not a key: nothing happens
    // A value arrives as "key|number". The second call has no number after the bar, so 2.5 stands.
    app.gSet(Value("snow|2.5"));
    app.gSet(Value("snow|lots"));
    EXPECT_EQ(app.gNum("snow"), 2.5);
    auto stored = platform.defaults.get("globeSettings");
    ASSERT_TRUE(stored);
    EXPECT_EQ(gNum(*stored->as<Dict>(), "snow"), 2.5);
    EXPECT_FALSE(gBool(*stored->as<Dict>(), "fog"));

    app.gReset();
    EXPECT_TRUE(app.gBool("fog"));
    // The launch test sees light as true after start(); a reset goes back to the plain defaults,
    // where it is false.
    EXPECT_FALSE(app.gBool("light")) << "light is set only by loading";
    EXPECT_EQ(gNum(*platform.defaults.get("globeSettings")->as<Dict>(), "snow"), 1.8);
}

TEST(AppDelegate, ObserversHearEveryLoadAndPushAfterTheStore) {
    struct Recorder : SettingsObserver {
        explicit Recorder(test::TestPlatform& p) : platform(p) {}
        void settingsChanged(const Dict& settings) override {
            heard.push_back(settings);
            // Reads the store from inside the callback, so the recorded number shows what was
            // already saved when the observer was told; -1 stands for nothing stored.
            auto stored = platform.defaults.get("globeSettings");
            storedSnow.push_back(stored ? gNum(*stored->as<Dict>(), "snow") : -1);
        }
        test::TestPlatform& platform;
        std::vector<Dict> heard;
        std::vector<double> storedSnow;
    };
    test::TestPlatform platform;
    // Declared before the delegate, so both observers outlive it, and registered before start(),
    // or they would miss the loads made during launch.
    Recorder first(platform), second(platform);
    AppDelegate app(platform.platform(), Options({"nivora"}));
    app.observeSettings(first);
    app.observeSettings(second);
    app.start();
    EXPECT_EQ(first.heard.size(), 2u) << "launch loads the settings twice";
    app.gSet(Value("snow|0.5"));
    ASSERT_EQ(first.heard.size(), 3u);
    EXPECT_EQ(first.heard.back(), app.effectiveGS());
    EXPECT_EQ(gNum(first.heard.back(), "snow"), 0.5);
    EXPECT_EQ(first.storedSnow.back(), 0.5) << "stored before anyone hears of it";
    EXPECT_EQ(second.heard, first.heard);
}

// The command line's settings are this run's: the file keeps its own, and every other change is
// stored as usual, from the menu or a slider alike.
TEST(AppDelegate, CommandLineSettingsAreNeverStored) {
    test::TestPlatform platform;
    platform.defaults.set("globeSettings", Dict{{"fall", "snow"}, {"later", "kept"}});
    AppDelegate app(platform.platform(), Options({"nivora", "--fall", "rain", "--scene", "tokyo"}));
    app.start();
    EXPECT_EQ(settingText(app.effectiveGS(), "fall"), "rain");
    // Fetches the dictionary again on each call and returns a copy, so every check sees the latest
    // write.
    auto stored = [&] { return *platform.defaults.get("globeSettings")->as<Dict>(); };
    app.gToggle(Value("fog"));
    // Storing fog writes the dictionary while "rain" is in force, yet the file must keep its own
    // "snow".
    EXPECT_EQ(stored().at("fall"), Value("snow"));
    EXPECT_EQ(stored().at("fog"), Value(false));
    app.sliderMoved(Value("gx|0.5"));
    EXPECT_EQ(stored().at("fall"), Value("snow"));
    EXPECT_FALSE(stored().count("scene")) << "an override the file never had stays out";
    EXPECT_EQ(stored().at("gx"), Value(0.5));
    EXPECT_EQ(stored().at("later"), Value("kept")) << "a key of another version stays";
    EXPECT_EQ(settingText(app.effectiveGS(), "scene"), "tokyo");
}

}  // namespace nivora
