/*
 * Runs the application on test doubles and follows a setting from the command line or the stored
 * defaults into the running program and back into the store. Values stored before launch are
 * loaded by it, with the command line's laid over them. A later change is written to the store
 * first and then told to the observers, without the command line's values being written along.
 * Observers are registered before launch, so they hear its loads too, and are declared before the
 * application so that they outlive it.
 */
#include "app/application.hpp"

#include <gtest/gtest.h>

#include <utility>

#include "platform/headless/memory_defaults.hpp"
#include "settings/scene_catalogue.hpp"
#include "settings/settings.hpp"
#include "support/test_platform.hpp"

namespace nivora {

TEST(Application, LaunchReadsOptionsAndStoredValues) {
    test::TestPlatform platform;
    platform.defaults.set("buriedNames", Array{"a.txt", "b.txt"});
    platform.defaults.set("shelfNames", Array(18, Value("Plate")));
    Application app(platform.platform(),
                    Options({"nivora", "--time", "evening", "--theme", "beach", "--bury", "c,,d,",
                             "--pause", "--web", "/srv/web"}));
    app.launch();
    EXPECT_EQ(app.wallpaper().hour(), -1) << "an hour that is no number follows the clock";
    EXPECT_EQ(app.wallpaper().theme(), "beach");
    EXPECT_EQ(app.wallpaper().assetRoot(), "/srv/web");
    // The names of the option are added to the stored ones. "c,,d," is split at its commas and the
    // empty pieces are dropped, which leaves c and d.
    EXPECT_EQ(app.desktop().buried(), (std::set<std::string>{"a.txt", "b.txt", "c", "d"}));
    EXPECT_EQ(app.wallpaper().shelfNames().front(), "Plate");
    EXPECT_TRUE(app.wallpaper().userPaused());
    // Nothing stored this flag: loading the settings turned it on.
    EXPECT_TRUE(app.settings().flag("light"));
}

// Decoded ahead only when the globe look will draw it: the stored scene's picture, or none.
TEST(Application, TheFirstScenePictureIsTheStoredScenesWhenTheRendererDrawsTheGlobe) {
    MemoryDefaults defaults;
    // The words come by value, so putting the program's name and the web folder in front changes
    // only this call's copy. No application is needed, just the defaults and the options.
    auto first = [&](std::vector<std::string> words) {
        words.insert(words.begin(), {"nivora", "--web", "/srv/web"});
        return Application::firstScenePicture(defaults, Options(words));
    };
    // With no stored scene and no theme given, the globe look and its default scene apply.
    EXPECT_EQ(first({}), "/srv/web" + scenePicture("christmas"));
    defaults.set("globeSettings", Dict{{"scene", "alpine"}});
    EXPECT_EQ(first({"--theme", "globe"}), "/srv/web" + scenePicture("alpine"));
    EXPECT_EQ(first({"--theme", "beach"}), std::nullopt);
    EXPECT_EQ(first({"--web-engine"}), std::nullopt);
}

TEST(Application, ShelfNamesNeedExactlyEighteenStrings) {
    // One name too few, one too many, and the right number with a number among the strings at
    // index 3.
    for (Array stored : {Array(17, Value("x")), Array(19, Value("x")), [] {
                             Array a(18, Value("x"));
                             a[3] = 1.0;
                             return a;
                         }()}) {
        test::TestPlatform platform;
        platform.defaults.set("shelfNames", stored);
        Application app(platform.platform(), Options({"nivora"}));
        app.launch();
        // A bad list is refused as a whole: even the 17 good strings of the last one are dropped,
        // and 18 empty names take their place.
        EXPECT_EQ(app.wallpaper().shelfNames(), std::vector<std::string>(18));
    }
}

TEST(Application, MenuActionsChangeAndStoreSettings) {
    test::TestPlatform platform;
    Application app(platform.platform(), Options({"nivora"}));
    app.launch();

    app.settings().toggle(Value("fog"));
    EXPECT_FALSE(app.settings().flag("fog"));
    app.settings().toggle(Value(1.0));  // not a key: nothing happens
    app.settings().setNumber(Value("snow|2.5"));
    // The part after the bar is no number, so the call changes nothing and 2.5 stays.
    app.settings().setNumber(Value("snow|lots"));
    EXPECT_EQ(app.settings().number("snow"), 2.5);
    auto stored = platform.defaults.get("globeSettings");
    ASSERT_TRUE(stored);
    EXPECT_EQ(gNum(*stored->as<Dict>(), "snow"), 2.5);
    EXPECT_FALSE(gBool(*stored->as<Dict>(), "fog"));

    app.settings().reset();
    EXPECT_TRUE(app.settings().flag("fog"));
    EXPECT_FALSE(app.settings().flag("light")) << "light is set only by loading";
    // The reset is stored as well, so the 2.5 written before doesn't come back with the next load.
    EXPECT_EQ(gNum(*platform.defaults.get("globeSettings")->as<Dict>(), "snow"), 1.8);
}

TEST(Application, ObserversHearEveryLoadAndPushAfterTheStore) {
    // Looks into the store from inside the notification, which is the only moment that shows
    // whether storing came before telling. -1 stands for a store that is still empty.
    struct Recorder : SettingsObserver {
        explicit Recorder(test::TestPlatform& p) : platform(p) {}
        void settingsChanged(const Dict& settings) override {
            heard.push_back(settings);
            auto stored = platform.defaults.get("globeSettings");
            storedSnow.push_back(stored ? gNum(*stored->as<Dict>(), "snow") : -1);
        }
        test::TestPlatform& platform;
        std::vector<Dict> heard;
        std::vector<double> storedSnow;
    };
    test::TestPlatform platform;
    Recorder first(platform), second(platform);
    Application app(platform.platform(), Options({"nivora"}));
    app.settings().observe(first);
    app.settings().observe(second);
    app.launch();
    EXPECT_EQ(first.heard.size(), 2u) << "launch loads the settings twice";
    app.settings().setNumber(Value("snow|0.5"));
    ASSERT_EQ(first.heard.size(), 3u);
    EXPECT_EQ(first.heard.back(), app.settings().current());
    EXPECT_EQ(gNum(first.heard.back(), "snow"), 0.5);
    EXPECT_EQ(first.storedSnow.back(), 0.5) << "stored before anyone hears of it";
    // Both observers hear the same settings, equally often and in the same order.
    EXPECT_EQ(second.heard, first.heard);
}

// The command line's settings are this run's: the file keeps its own, and every other change is
// stored as usual, from the menu or a slider alike.
TEST(Application, CommandLineSettingsAreNeverStored) {
    test::TestPlatform platform;
    // "fall" is set in the file and on the command line, "scene" on the command line only, and
    // "later" is a key the settings don't know: three cases that a save must treat differently.
    platform.defaults.set("globeSettings", Dict{{"fall", "snow"}, {"later", "kept"}});
    Application app(platform.platform(), Options({"nivora", "--fall", "rain", "--scene", "tokyo"}));
    app.launch();
    EXPECT_EQ(settingText(app.settings().current(), "fall"), "rain");
    // Reads the store afresh at each call and returns a copy, so each check sees the latest save.
    auto stored = [&] { return *platform.defaults.get("globeSettings")->as<Dict>(); };
    app.settings().toggle(Value("fog"));
    // The toggle saved the settings while "rain" was in force, yet the file's own value has to be
    // written back.
    EXPECT_EQ(stored().at("fall"), Value("snow"));
    EXPECT_EQ(stored().at("fog"), Value(false));
    // A slider takes another way to the store than the menu, so the same rules are checked again.
    app.settings().moveSlider(Value("gx|0.5"));
    EXPECT_EQ(stored().at("fall"), Value("snow"));
    EXPECT_FALSE(stored().count("scene")) << "an override the file never had stays out";
    EXPECT_EQ(stored().at("gx"), Value(0.5));
    EXPECT_EQ(stored().at("later"), Value("kept")) << "a key of another version stays";
    EXPECT_EQ(settingText(app.settings().current(), "scene"), "tokyo");
}

// Settings stored by someone else reach every observer; the command line still wins, and an
// unchanged store, or a change the command line hides, tells no one.
TEST(Application, SettingsStoredElsewhereAreReloaded) {
    struct EditedDefaults : MemoryDefaults {
        bool edited = false;
        // Reports an edit once: the flag is cleared as it is read, so a reload without a new edit
        // finds nothing to do.
        bool reload() override { return std::exchange(edited, false); }
    };
    struct Counter : SettingsObserver {
        void settingsChanged(const Dict&) override { ++heard; }
        int heard = 0;
    };
    test::TestPlatform platform;
    EditedDefaults defaults;
    // Put together by hand because the defaults must be the editable ones; everything else comes
    // from the test platform.
    Application app(Platform{platform.clock, platform.clock, platform.screens, defaults,
                             platform.workspace, platform.paths, &platform.windows},
                    Options({"nivora", "--fall", "rain"}));
    Counter counter;
    app.settings().observe(counter);
    app.launch();
    // The launch already notifies, so later calls are counted from here.
    const int atStart = counter.heard;

    // Nothing was edited, so this reload must stay silent.
    app.settings().reload();
    defaults.set("globeSettings", Dict{{"fall", "snow"}});
    defaults.edited = true;
    app.settings().reload();
    EXPECT_EQ(counter.heard, atStart) << "the file's fall is overridden: nothing changes";

    defaults.set("globeSettings", Dict{{"fall", "snow"}, {"scene", "tokyo"}});
    defaults.edited = true;
    app.settings().reload();
    // The scene isn't on the command line, so its change shows and is told once, while "fall"
    // stays "rain" in spite of the file's "snow".
    EXPECT_EQ(counter.heard, atStart + 1);
    EXPECT_EQ(settingText(app.settings().current(), "scene"), "tokyo");
    EXPECT_EQ(settingText(app.settings().current(), "fall"), "rain");
}

}  // namespace nivora
