// The application's place in the session, on test doubles: its actions, the tray menu, power and
// pause on the virtual clock, the hot keys, the login item and the informational commands.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/application.hpp"
#include "app/login.hpp"
#include "base/log.hpp"
#include "base/value_json.hpp"
#include "render/globe_renderer.hpp"
#include "settings/settings.hpp"
#include "support/desktop_icons.hpp"
#include "support/session_doubles.hpp"
#include "support/temp_dir.hpp"
#include "support/test_pictures.hpp"
#include "support/test_platform.hpp"

namespace nivora {
namespace {

using ::testing::HasSubstr;

// Runs a real Application on recording and fake ports, so a test acts through a port (an action, a
// tray row, a key, a power change) and reads the outcome from another port, the stored settings or
// the renderer. The doubles belong to the fixture and not to the application, so what they hold
// survives a second launch() in the same test.
class AppSession : public ::testing::Test {
  protected:
    AppSession() {
        setLogFile(dir / "debug.log");
        test::writeGlobeAssets(dir / "web");
    }
    // Closes the log file while its directory still exists: this body runs before the members, and
    // with them dir, are destroyed.
    ~AppSession() override { setLogFile({}); }

    // Starts the application with the given words after the fixed ones. Anything the launch reads,
    // such as paths, withHotKeys, screens or stored defaults, must be set before the call. It may
    // be called again: the new application is constructed before the assignment destroys the
    // previous one.
    Application& launch(std::vector<std::string> words = {}) {
        words.insert(words.begin(), {"nivora", "--skip-welcome", "--web", (dir / "web").string()});
        Platform p = platform.platform();
        p.paths = paths;
        p.actions = &actions;
        p.tray = &tray;
        p.power = &power;
        // A null port stands for a desktop that gives programs no global keys.
        p.hotKeys = withHotKeys ? &keys : nullptr;
        p.login = &login;
        p.info = &info;
        p.panels = &panels;
        p.preferences = &preferences;
        app = std::make_unique<Application>(p, Options(words));
        app->launch();
        return *app;
    }
    // The stored setting as JSON text; empty when nothing is stored.
    std::string stored(const std::string& key) {
        // The text is JSON, so a string keeps its quotes ("\"tokyo\"") and a whole number stored
        // as a double reads "1.0". Ask only for keys the stored settings contain, or at() throws.
        auto gs = platform.defaults.get("globeSettings");
        if (!gs || !gs->is<Dict>()) return "";
        return toJson(gs->as<Dict>()->at(key)).dump();
    }
    // Needs a launched application whose first window draws with the renderer; for a look drawn by
    // a page the pointer is null.
    GlobeRenderer& renderer() { return *app->wallpaper().windows().at(0)->renderer(); }

    // Declared first and so destroyed last, after everything that may still use files in it.
    test::TempDir dir;
    Paths paths{.home = dir.path(),
                .desktop = {},
                .documents = {},
                .support = dir / "data/Nivora",
                .config = dir / "config/Nivora",
                .runtime = {},
                .templates = {}};
    test::TestPlatform platform;
    test::RecordingActions actions;
    test::RecordingTray tray;
    test::FakePower power;
    test::FakeHotKeys keys;
    // Read by launch(), so a test changes it before launching.
    bool withHotKeys = true;  // none on Wayland without the portal's
    test::FakeLoginItem login{dir / "config/autostart/io.nivora.Nivora.desktop",
                              "/opt/n/bin/nivora"};
    test::RecordingInfoWindows info;
    test::RecordingPanels panels;
    test::RecordingPreferences preferences;
    // Declared last so that it is destroyed first, while the ports it was given pointers to are
    // still alive.
    std::unique_ptr<Application> app;
};

// Gathers the action names of a whole menu tree. A row without an action of its own is still
// searched for a submenu, and the set folds repeats, since many rows may share one action with
// different values.
void collectActions(const Menu& menu, std::set<std::string>& out) {
    for (const MenuItem& item : menu) {
        if (!item.action.empty()) out.insert(item.action);
        collectActions(item.submenu, out);
    }
}

// Guards the link between two lists: a menu row naming an action that was never declared would do
// nothing when chosen.
TEST_F(AppSession, EveryMenuCommandIsAnAction) {
    launch();
    std::set<std::string> published;
    for (const ActionDeclaration& declared : actions.declarations) published.insert(declared.name);
    std::set<std::string> inMenu;
    collectActions(tray.menu, inMenu);
    // An empty menu would let the loop below pass without checking anything.
    ASSERT_FALSE(inMenu.empty());
    for (const std::string& action : inMenu) EXPECT_TRUE(published.count(action)) << action;
    // The search looks for the first character outside a to z and the hyphen; npos means there is
    // none.
    for (const std::string& name : published)
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"), std::string::npos) << name;
}

TEST_F(AppSession, AnActionStoresTheSettingAndTheMenuFollows) {
    launch();
    ASSERT_TRUE(actions.activate("scene", Value("tokyo")));
    EXPECT_EQ(stored("scene"), "\"tokyo\"");
    // Time is virtual here, so the background load finishes only when the test moves the clock.
    platform.clock.advance(1);  // the scene's picture loads off the main loop
    EXPECT_EQ(renderer().scene(), "tokyo");
    EXPECT_NE(tray.find({"Scene: Tokyo"}), nullptr);
    // The "set" action takes key and value in one string, parted by a bar. The tick two lines on
    // shows that the menu maps 3.6 to its row "Heavy".
    ASSERT_TRUE(actions.activate("set", Value("snow|3.6")));
    EXPECT_EQ(stored("snow"), "3.6");
    EXPECT_TRUE(tray.find({"Falling things", "Amount", "Heavy"})->ticked);
}

// Choices and on/off commands tell their value, which follows every change wherever it came from.
TEST_F(AppSession, TheChoicesTellTheirStateAndFollowEveryChange) {
    launch();
    std::map<std::string, Value> declared;
    // Actions declared without a state are left out, which is what lets the test tell "shake" from
    // the others by its absence.
    for (const ActionDeclaration& action : actions.declarations)
        if (action.state) declared[action.name] = *action.state;
    EXPECT_EQ(declared.at("scene"), Value("christmas"));
    EXPECT_EQ(declared.at("pause"), Value(false));
    EXPECT_EQ(declared.at("time"), Value(-1.0));
    EXPECT_EQ(declared.count("shake"), 0u) << "a command that only does something has none";
    // The initial values travel in the declarations; states records only what is told afterwards.
    EXPECT_TRUE(actions.states.empty()) << "nothing changed yet";
    ASSERT_TRUE(actions.activate("scene", Value("tokyo")));
    ASSERT_TRUE(actions.activate("pause"));
    // A globe placed by hand is no longer kept clear of the icons.
    tray.choose({"Globe size and position", "Left / right", "0.8"});
    ASSERT_TRUE(actions.activate("season", Value("spring")));
    ASSERT_TRUE(actions.activate("time", Value(12.0)));
    // Compares the whole map, so a state told without need would fail as well. "toggle-auto" is in
    // it although the test never activates it: placing the globe from the tray switched it off.
    EXPECT_EQ(actions.states, (std::map<std::string, Value>{{"scene", Value("tokyo")},
                                                            {"pause", Value(true)},
                                                            {"toggle-auto", Value(false)},
                                                            {"season", Value("spring")},
                                                            {"time", Value(12.0)}}));
}

TEST_F(AppSession, ARefusedActionChangesNothing) {
    launch();
    // Taken after the launch, which shows the menu itself, so that only later redraws count.
    const int shown = tray.shown;
    auto refused = actions.activate("scene", Value("atlantis"));
    ASSERT_FALSE(refused);
    EXPECT_THAT(refused.error().text, HasSubstr("atlantis"));
    // Three kinds of refusal are covered: an unknown scene above, a number where "toggle" takes a
    // setting's name, and a number for a setting that holds text.
    EXPECT_FALSE(actions.activate("toggle", Value(1.0)));
    EXPECT_FALSE(actions.activate("set", Value("scene|3")));
    // Nothing was stored before either, so a refused action must not even write the defaults.
    EXPECT_EQ(platform.defaults.get("globeSettings"), std::nullopt);
    EXPECT_EQ(tray.shown, shown);
}

TEST_F(AppSession, ChoosingFromTheTrayRunsTheItemsCommand) {
    launch();
    tray.choose({"Glass look", "Glass strength: Off"});
    EXPECT_EQ(stored("fx"), "false");
    // One choice changes two settings: the position itself, and "manual", which unticks the row
    // that keeps the globe clear of the icons. Choosing that row afterwards turns "manual" off
    // again.
    tray.choose({"Globe size and position", "Left / right", "0.8"});
    EXPECT_EQ(stored("gx"), "0.8");
    EXPECT_EQ(stored("manual"), "true");
    EXPECT_FALSE(
        tray.find({"Globe size and position", "Keep the globe clear of my icons"})->ticked);
    tray.choose({"Globe size and position", "Keep the globe clear of my icons"});
    EXPECT_EQ(stored("manual"), "false");
}

TEST_F(AppSession, TheOtherLooksListTheOldFilesOfEachReportAndRevealThem) {
    // Set before launch(), which copies the paths into the platform. The revealed file's path
    // below is built from this folder and the icon's name.
    paths.desktop = dir / "Desktop";
    launch({"--theme", "beach"});
    EXPECT_NE(tray.find({"No old files"}), nullptr);
    // Only the icon aged 90.5 days is listed as old, and its row shows the age without the
    // fraction, as 90 days. The icon aged 1 day counts as fresh.
    app->desktop().icons().publish(
        {test::iconAt("old.txt", {100, 100}, 90.5), test::iconAt("new.txt", {200, 100}, 1)}, 64);
    EXPECT_NE(tray.find({"File freshness: thriving (100%)"}), nullptr);
    tray.choose({"Old files (1)", "old.txt  ·  90 days"});
    EXPECT_EQ(platform.workspace.revealed, std::vector{dir / "Desktop" / "old.txt"});
    // The second report differs from the first only in the x of old.txt, 120 instead of 100, so
    // the rows have the same content and the menu must not be shown again.
    const int shown = tray.shown;
    app->desktop().icons().publish(
        {test::iconAt("old.txt", {120, 100}, 90.5), test::iconAt("new.txt", {200, 100}, 1)}, 64);
    EXPECT_EQ(tray.shown, shown) << "a move changes no row the icons fill";
    // The action takes a bare file name. Names with a separator, the parent folder and the empty
    // name are refused, so it cannot reveal something outside the desktop folder.
    for (const char* name : {"../secret", "a/b", "..", ""})
        EXPECT_FALSE(actions.activate("reveal-file", Value(name))) << name;
}

// The scene tile of this id in the open window's gallery.
const MenuItem* sceneTile(const test::RecordingPreferences& window, const std::string& id) {
    // Gives null when the window has no such gallery or the gallery no such tile, so callers
    // assert before they use it. The tests look the tile up again after a change to read its
    // current tick.
    const PreferenceControl* gallery = window.find("Scene");
    if (!gallery) return nullptr;
    for (const MenuItem& tile : gallery->choices)
        if (tile.represented == Value(id)) return &tile;
    return nullptr;
}

TEST_F(AppSession, ThePreferencesOpenFromTheMenuAndFollowEveryChange) {
    launch();
    // Launching alone must not open the window; it takes the menu row, the action, the option or
    // another start.
    EXPECT_EQ(preferences.shown, 0);
    tray.choose({"Preferences…"});
    ASSERT_EQ(preferences.shown, 1);
    ASSERT_NE(sceneTile(preferences, "tokyo"), nullptr);
    EXPECT_FALSE(sceneTile(preferences, "tokyo")->ticked);
    // Hands the window's callback the tile's menu item, as a click would. The scene is then stored
    // through the same path as a choice from the tray.
    preferences.chosen(*sceneTile(preferences, "tokyo"));
    EXPECT_EQ(stored("scene"), "\"tokyo\"");
    EXPECT_TRUE(sceneTile(preferences, "tokyo")->ticked);
    ASSERT_TRUE(actions.activate("toggle", Value("reduceMotion")));
    EXPECT_TRUE(preferences.find("Reduce motion")->item.ticked) << "a change over the bus shows";
    ASSERT_TRUE(actions.activate("pause"));
    EXPECT_TRUE(preferences.find("Pause the animation")->item.ticked);
    // The window is already open here, so this checks that it is refreshed by an icon report and
    // not only filled on opening.
    app->desktop().icons().publish({test::iconAt("old.txt", {100, 100}, 90.5)}, 64);
    const PreferenceControl* old = preferences.find("Old files (1)");
    ASSERT_NE(old, nullptr) << "the icon report shows in the window too";
    ASSERT_EQ(old->children.size(), 1u);
    EXPECT_EQ(old->children[0].item.action, "reveal-file");
    EXPECT_EQ(preferences.pages[2].title, "Your desktop");
    const auto& desktop = preferences.pages[2].controls;
    // Needed before the index below: the size is unsigned, so with fewer than two controls the
    // subtraction would wrap round to a huge index.
    ASSERT_GE(desktop.size(), 2u);
    EXPECT_EQ(desktop[desktop.size() - 2].title, "Old files (1)") << "before the kept-out names";
}

TEST_F(AppSession, ThePreferencesResetOnlyAfterAskingAndShowTheLog) {
    launch();
    ASSERT_TRUE(actions.activate("scene", Value("tokyo")));
    ASSERT_TRUE(actions.activate("preferences"));
    const PreferenceControl* reset = preferences.find("Reset all settings");
    ASSERT_NE(reset, nullptr);
    preferences.chosen(reset->item);
    // The button only asks. Nothing is reset until the alert is answered, so "Cancel" must leave
    // the chosen scene as it is.
    ASSERT_EQ(panels.alerts.size(), 1u);
    panels.answer("Cancel");
    EXPECT_EQ(stored("scene"), "\"tokyo\"");
    preferences.chosen(reset->item);
    panels.answer("Reset");
    // Resetting writes the default scene to the store and does not remove the key.
    EXPECT_EQ(stored("scene"), "\"christmas\"");
    EXPECT_NE(preferences.find("The system's setting does not ask for reduced motion."), nullptr);
    EXPECT_NE(preferences.find("Keys: Ctrl+Alt+Z zooms the globe in and out, Ctrl+Alt+S makes a "
                               "shelf of the selected icons, Ctrl+Alt+B buries them under snow."),
              nullptr);
    preferences.chosen(preferences.find("Show the log file")->item);
    EXPECT_EQ(platform.workspace.revealed, std::vector{paths.support / "debug.log"});
}

TEST_F(AppSession, ThePreferencesOpenAtTheSizeTheyWereLeftAt) {
    // Stored before the first launch, as a pair of width and height, to stand for a size left by
    // an earlier run.
    platform.defaults.set("preferencesSize", Array{Value(900.0), Value(700.0)});
    launch();
    EXPECT_EQ(preferences.size.width, 900);
    EXPECT_EQ(preferences.size.height, 700);
    // Reports the window's size on closing. The next launch() builds a new application on the same
    // defaults, so 640 by 480 can only have come back through the store.
    preferences.closed({640, 480});
    launch();
    EXPECT_EQ(preferences.size.width, 640);
    EXPECT_EQ(preferences.size.height, 480);
    platform.defaults.set("preferencesSize", Value("wide"));
    launch();
    EXPECT_EQ(preferences.size.width, 0) << "a stored value of the wrong kind is no size";
}

TEST_F(AppSession, ThePreferencesListTheKeptOutNamesEachLetBackAlone) {
    std::filesystem::create_directories(paths.support);
    launch();
    // Pins the names on the engine directly, so the test needs no dragging of icons to get them
    // there.
    app->tidy().ui()->engine().setPinned({"a.txt", "b.txt"});
    ASSERT_TRUE(actions.activate("preferences"));
    const PreferenceControl* kept = preferences.find("Kept out of the snow (2)");
    ASSERT_NE(kept, nullptr);
    ASSERT_EQ(kept->children.size(), 2u);
    // The first child is the row for a.txt, as the names left afterwards show: only b.txt remains.
    preferences.chosen(kept->children[0].item);
    EXPECT_EQ(app->tidy().keptOut(), std::vector<std::string>{"b.txt"});
    EXPECT_NE(preferences.find("Kept out of the snow (1)"), nullptr) << "the window follows";
    // Like "reveal-file", this takes a bare name. The path is refused although it ends in a name
    // that is kept out, and b.txt stays pinned until the next call.
    EXPECT_FALSE(actions.activate("keep-in", Value("../b.txt")));
    ASSERT_TRUE(actions.activate("keep-in", Value("b.txt")));
    EXPECT_NE(preferences.find("Nothing is kept out of the snow."), nullptr);
}

TEST_F(AppSession, AnotherStartOrTheOptionShowsThePreferences) {
    launch();
    // The callback must have been set by the launch; calling an empty std::function would throw.
    ASSERT_TRUE(actions.activated);
    actions.activated();
    EXPECT_EQ(preferences.shown, 1);
    // The recording window is shared by both launches, so its count goes on from 1 to 2.
    launch({"--preferences"});
    EXPECT_EQ(preferences.shown, 2);
}

// A slider used to write the whole run's settings, the command line's scene with them.
TEST_F(AppSession, TheCommandLinesSceneStaysOutOfTheFileWhateverStoresSettings) {
    launch({"--scene", "paris"});
    // Storing one setting writes others along with it, so both ways of storing, "set" and
    // "slider", are tried before the test checks that the scene given for this run is not among
    // them.
    ASSERT_TRUE(actions.activate("set", Value("snow|0.9")));
    EXPECT_EQ(stored("snow"), "0.9");
    ASSERT_TRUE(actions.activate("slider", Value("zoom|0.3")));
    EXPECT_EQ(stored("zoom"), "0.3");
    EXPECT_FALSE(platform.defaults.get("globeSettings")->as<Dict>()->count("scene"));
}

TEST_F(AppSession, ANumberOutsideItsRangeIsRefusedOverTheBus) {
    launch();
    for (const char* outside : {"zoom|1e308", "snow|-5", "tidyDays|-1"}) {
        // check() gives the reason without running the action. The text must contain " to ", as in
        // a range with its two ends, so that the sender learns what is allowed; activate() must
        // then refuse the same value.
        auto refused = actions.check("set", Value(outside));
        ASSERT_FALSE(refused) << outside;
        EXPECT_NE(refused.error().text.find(" to "), std::string::npos) << refused.error().text;
        EXPECT_FALSE(actions.activate("set", Value(outside)));
    }
    ASSERT_TRUE(actions.activate("set", Value("snow|0.9")));
    // The accepted change to "snow" stores these settings too. They still hold their defaults,
    // which shows that none of the refused values had been kept in memory.
    EXPECT_EQ(stored("zoom"), "1.0");
    EXPECT_EQ(stored("tidyDays"), "30.0");
}

TEST_F(AppSession, BatteryHalvesTheSpeedWithinTenSeconds) {
    launch();
    const double full = renderer().timerInterval();
    // The change is not announced, so the application has to notice it by looking at the power
    // state itself; ten virtual seconds must be enough for that. Twice the interval between frames
    // is half the speed.
    power.battery = true;
    platform.clock.advance(10);
    EXPECT_DOUBLE_EQ(renderer().timerInterval(), full * 2);
    power.battery = false;
    platform.clock.advance(10);
    EXPECT_DOUBLE_EQ(renderer().timerInterval(), full);
}

TEST_F(AppSession, PowerSaverPausesAtOnceAndTheIconSaysSo) {
    launch();
    power.saver = true;
    // Announced this time, and the clock does not move: the pause must follow directly from the
    // announcement.
    power.announce();
    EXPECT_TRUE(renderer().paused());
    EXPECT_EQ(tray.icon.symbol, "media-playback-pause");
    EXPECT_EQ(tray.menu.front().title, "Nivora (paused)");
    // The setting is on by default, so this toggle turns it off, and the renderer must resume
    // while power saving is still on.
    ASSERT_TRUE(actions.activate("toggle", Value("pauseOnBattery")));
    EXPECT_FALSE(renderer().paused()) << "without the setting power saving changes nothing";
}

TEST_F(AppSession, ALockedScreenPausesEverythingUntilItOpens) {
    launch();
    ASSERT_TRUE(actions.activate("toggle", Value("pauseOnBattery")));  // off: the lock still counts
    power.locked = true;
    power.announce();
    EXPECT_TRUE(renderer().paused());
    // Gives the regular power check time to run, which must not lift the pause while the screen is
    // locked.
    platform.clock.advance(10);
    EXPECT_TRUE(renderer().paused());
    power.locked = false;
    power.announce();
    EXPECT_FALSE(renderer().paused());
}

TEST_F(AppSession, TheUsersPauseAndTheWallpaperSwitch) {
    // Starts paused by the option, so the first "pause" action resumes: the action toggles, and
    // the option only sets where it begins.
    launch({"--pause"});
    EXPECT_TRUE(renderer().paused());
    ASSERT_TRUE(actions.activate("pause"));
    EXPECT_FALSE(renderer().paused());
    // Switching the wallpaper off both hides the window and pauses its renderer, so nothing is
    // drawn for a picture nobody sees. Switching it on again undoes both.
    ASSERT_TRUE(actions.activate("toggle-off"));
    EXPECT_TRUE(renderer().paused());
    EXPECT_FALSE(platform.windows.made.at(0)->front);
    EXPECT_EQ(tray.icon.symbol, "weather-clear-night");
    ASSERT_TRUE(actions.activate("toggle-off"));
    EXPECT_TRUE(platform.windows.made.at(0)->front);
    EXPECT_FALSE(renderer().paused());
}

TEST_F(AppSession, ACoveredScreenPausesAlone) {
    // Two screens side by side, the second starting at x 1440 where the first ends. They must be
    // in place before the launch, which makes a window for each.
    platform.screens.screens = {Screen{{0, 0, 1440, 900}, {0, 0, 1440, 900}, 1},
                                Screen{{1440, 0, 1280, 800}, {1440, 0, 1280, 800}, 1}};
    launch();
    // Calls the handler the second WallpaperWindow registered, which ends in its own
    // refreshPause(). The occlusion flag belongs to each window, so the first keeps running.
    platform.windows.made.at(1)->occlusion(true);
    EXPECT_FALSE(app->wallpaper().windows()[0]->renderer()->paused());
    EXPECT_TRUE(app->wallpaper().windows()[1]->renderer()->paused());
}

TEST_F(AppSession, ZoomKeyTogglesInGlobeLooksOnly) {
    launch();
    keys.press('z');
    // The zoom starts at its default of 1, so the first press stores 0 and the second brings 1
    // back.
    EXPECT_EQ(stored("zoom"), "0.0");
    keys.press('z');
    EXPECT_EQ(stored("zoom"), "1.0");
    // Compares the whole mask, so a further modifier would fail as well as a missing one.
    EXPECT_EQ(keys.keys.at(3).modifiers, std::uint32_t(kControl | kAlt));
}

TEST_F(AppSession, ZoomKeyDoesNothingInOtherLooks) {
    launch({"--theme", "beach"});
    keys.press('z');
    // Nothing at all is stored, not merely an unchanged zoom.
    EXPECT_EQ(platform.defaults.get("globeSettings"), std::nullopt);
}

TEST_F(AppSession, AHeldBuryKeyIsReportedAndTheMenuDropsItsHint) {
    keys.refused['b'] = 10;  // BadAccess
    std::vector<LogLevel> levels;
    // Set before the launch, because the keys are claimed during it. The observer holds a
    // reference to the local vector, so it is removed before the vector goes out of scope.
    setLogObserver([&](const LogRecord& r) {
        if (r.component == "session") levels.push_back(r.level);
    });
    launch();
    setLogObserver({});
    EXPECT_FALSE(app->session().buryKeyOK());
    EXPECT_THAT(levels, ::testing::Contains(LogLevel::warning));
}

TEST_F(AppSession, OpenAtLoginWritesAndRemovesTheAutostartEntry) {
    launch();
    EXPECT_FALSE(tray.find({"Open at login"})->ticked);
    ASSERT_TRUE(actions.activate("toggle-login"));
    ASSERT_TRUE(std::filesystem::exists(login.entry));
    // The line breaks at both ends make this match the complete line, including the quotes round
    // the program's path and the argument that follows.
    EXPECT_THAT(test::readAll(login.entry),
                HasSubstr("\nExec=\"/opt/n/bin/nivora\" --autostart\n"));
    EXPECT_TRUE(tray.find({"Open at login"})->ticked);
    ASSERT_TRUE(actions.activate("toggle-login"));
    EXPECT_FALSE(std::filesystem::exists(login.entry));
}

TEST_F(AppSession, TheLegacyLoginItemIsReplacedAndItsDataMovedIn) {
    // The earlier login item and its data have to be on disk before the launch, which does the
    // move.
    dir.write("config/autostart/io.quen.Quen.desktop", "[Desktop Entry]\nExec=quen\n");
    dir.write("data/Quen/shelves.json",
              R"([{"id":"Q","name":"Old","x":10,"y":20,"w":200,"h":120}])");
    // Our folder already exists but holds only a log, which must not stop the old data from moving
    // in.
    dir.write("data/Nivora/debug.log", "early lines");
    launch();
    EXPECT_EQ(app->shelves().store().shelves.size(), 1u)
        << "the shelves moved in are shown at once";
    EXPECT_FALSE(std::filesystem::exists(dir / "config/autostart/io.quen.Quen.desktop"));
    EXPECT_TRUE(std::filesystem::exists(login.entry));
    EXPECT_TRUE(std::filesystem::exists(dir / "data/Nivora/shelves.json"));
    EXPECT_FALSE(std::filesystem::exists(dir / "data/Quen"));
}

TEST_F(AppSession, LegacyDataStaysWhenOursHoldsSomething) {
    dir.write("data/Quen/shelves.json", "[1]");
    // Even an empty list of shelves counts as data of our own, so nothing is moved: neither file
    // is overwritten and the old folder stays.
    dir.write("data/Nivora/shelves.json", "[]");
    launch();
    EXPECT_EQ(test::readAll(dir / "data/Nivora/shelves.json"), "[]");
    EXPECT_TRUE(std::filesystem::exists(dir / "data/Quen/shelves.json"));
}

TEST_F(AppSession, AboutAndFeedback) {
    launch();
    ASSERT_TRUE(actions.activate("about"));
    ASSERT_EQ(info.abouts.size(), 1u);
    EXPECT_EQ(info.abouts[0].name, "Nivora");
    EXPECT_EQ(info.abouts[0].credits, "A snow globe for your desktop.");
    ASSERT_TRUE(actions.activate("send-feedback"));
    ASSERT_EQ(info.opened.size(), 1u);
    // The text is percent-encoded for a link: %20 is a space, %0A a line break and %2C a comma.
    // The body opens with three line breaks, leaving room to write above the rule and the system
    // details.
    EXPECT_THAT(info.opened[0],
                HasSubstr("?subject=Nivora%20feedback&body=%0A%0A%0A---%0ANivora%20"));
    EXPECT_THAT(info.opened[0], HasSubstr("Test%20OS%201%2C%20Test%20Machine"));
}

TEST_F(AppSession, TheWelcomeShowsOnFirstRunAndAgainFromTheMenu) {
    Platform p = platform.platform();
    p.panels = &panels;
    // Built without launch(), whose fixed words include "--skip-welcome" and would suppress the
    // panel under test.
    Application first(p, Options({"nivora", "--web", (dir / "web").string()}));
    first.launch();
    EXPECT_THAT(panels.frontText(), HasSubstr("Welcome to Nivora"));
    launch();
    ASSERT_TRUE(actions.activate("show-welcome"));
    // Opened from the menu, the panel carries a different heading from the one on the first run.
    EXPECT_THAT(panels.frontText(), HasSubstr("How Nivora works"));
}

// Where no program may have keys for the whole desktop, the preferences and "How Nivora works"
// say where they are set instead of naming keys that do nothing.
TEST_F(AppSession, WithoutHotKeysThePreferencesAndTheHelpSayWhereToSetThem) {
    const std::string instead = "Hot keys: set in the compositor (see \"man nivora\")";
    // Each pass launches a fresh application with or without the port. Comparing presence with the
    // flag checks both directions: the right text is there and the other one is not.
    for (const bool had : {true, false}) {
        withHotKeys = had;
        launch();
        ASSERT_TRUE(actions.activate("preferences"));
        EXPECT_EQ(preferences.find(instead) != nullptr, !had) << had;
        EXPECT_EQ(preferences.find("Keys: Ctrl+Alt+Z zooms the globe in and out, Ctrl+Alt+S makes "
                                   "a shelf of the selected icons, Ctrl+Alt+B buries them under "
                                   "snow.") != nullptr,
                  had);
        ASSERT_TRUE(actions.activate("show-welcome"));
        EXPECT_EQ(panels.frontText().find(instead) != std::string::npos, !had) << had;
    }
}

TEST_F(AppSession, QuitEndsTheApplication) {
    launch();
    tray.choose({"Quit Nivora"});
    // The double only counts the request, so the test goes on running and can check that it came
    // exactly once.
    EXPECT_EQ(actions.quits, 1);
}

}  // namespace
}  // namespace nivora
