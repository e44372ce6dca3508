// The tray menu as data: its sections in order, the ticks of choices and steps, what is enabled,
// and the items that wait for commands the program does not have yet.
#include "menu/status_menu.hpp"

#include <gtest/gtest.h>

#include "settings/settings.hpp"
#include "support/session_doubles.hpp"

namespace nivora {
namespace {

// Settings come from gs and everything else from the state's own fields. Tests change gs before
// calling state(), then set fields such as wallpaperOff on what it returns.
struct MenuTest : ::testing::Test {
    Dict gs = defaultSettings();
    MenuState state() {
        return MenuState{.gs = gs, .available = [](const std::string&) { return true; }};
    }
};

// Each title leads one level deeper, starting at the top of the menu, and null means that a step
// wasn't found. The item belongs to the menu passed in: a temporary menu lasts only to the end of
// the statement, so an item used later needs a menu kept in a variable.
const MenuItem* find(const Menu& menu, const std::vector<std::string>& titles) {
    return test::findItem(menu, titles);
}

// The ticked choices of a submenu, of one action or of any.
std::vector<std::string> ticked(const MenuItem& parent, const std::string& action = "") {
    // Titles are copied, so the result outlives the menu, which many callers pass as a temporary.
    // Only direct children are looked at; ticks in a nested submenu don't count.
    std::vector<std::string> out;
    for (const MenuItem& item : parent.submenu)
        if (item.ticked && (action.empty() || item.action == action)) out.push_back(item.title);
    return out;
}

TEST_F(MenuTest, SectionsComeInOrderBetweenTheTitleAndQuit) {
    const Menu menu = globeMenu(state());
    std::vector<std::string> headers;
    for (const MenuItem& item : menu)
        if (item.kind == MenuItem::Kind::header) headers.push_back(item.title);
    EXPECT_EQ(headers,
              (std::vector<std::string>{"Wallpaper", "The globe", "Your desktop", "Settings"}));
    EXPECT_EQ(menu.front().title, "Nivora");
    EXPECT_FALSE(menu.front().enabled);
    EXPECT_EQ(menu.back().title, "Quit Nivora");
    EXPECT_EQ(menu.back().action, "quit");
    EXPECT_EQ(menu.back().key, "<Control>q");
    // The item just before Quit, which is the last one.
    EXPECT_EQ(menu[menu.size() - 2].kind, MenuItem::Kind::separator);
}

TEST_F(MenuTest, TheTitleAndIconTellOffAndPaused) {
    struct Case {
        bool off, paused;
        std::string theme, title, symbol;
    };
    // The rows fix which state wins. Off beats paused (third row) and also the look (fourth row),
    // and the look decides the icon only when the wallpaper is neither off nor paused.
    for (const Case& c :
         std::vector<Case>{{false, false, "globe", "Nivora", "weather-snow"},
                           {false, true, "globe", "Nivora (paused)", "media-playback-pause"},
                           {true, true, "globe", "Nivora (off)", "weather-clear-night"},
                           {true, false, "beach", "Nivora (off)", "weather-clear-night"},
                           {false, false, "beach", "Nivora", "accessories-dictionary"}}) {
        MenuState s = state();
        s.wallpaperOff = c.off;
        s.forcedPause = c.paused;
        s.theme = c.theme;
        EXPECT_EQ(statusIcon(s).symbol, c.symbol) << c.title;
        EXPECT_EQ(globeMenu(s).front().title, c.title);
    }
    MenuState off = state();
    off.wallpaperOff = true;
    // The item's title tells what choosing it will do, so it changes with the state.
    EXPECT_NE(find(globeMenu(off), {"Turn the wallpaper on"}), nullptr);
}

TEST_F(MenuTest, SizeTicksWithinHalfOfItsValue) {
    // 0.4 still counts as the globe on a stand, but 0.5 ticks neither choice: the half itself is
    // outside, so the two can't both be ticked. Asking for "set" alone keeps other ticked entries
    // of this submenu out of the answer.
    for (auto [zoom, expected] :
         std::vector<std::pair<double, std::vector<std::string>>>{{0.4, {"Globe on a stand"}},
                                                                  {0.5, {}},
                                                                  {1.0, {"Full screen"}},
                                                                  {0.0, {"Globe on a stand"}}}) {
        gs["zoom"] = zoom;
        const Menu menu = globeMenu(state());
        EXPECT_EQ(ticked(*find(menu, {"Globe size and position"}), "set"), expected) << zoom;
    }
}

TEST_F(MenuTest, LevelsTickTheNearestAndTheEarlierOnATie) {
    // The tie of the test's name: None, the earlier level, keeps the tick. Levels always tick
    // something, unlike the sizes above.
    gs["snow"] = 0.45;
    EXPECT_EQ(ticked(*find(globeMenu(state()), {"Falling things", "Amount"})),
              std::vector<std::string>{"None"});
    gs["fallSpd"] = 1.9;
    const Menu menu = globeMenu(state());
    const MenuItem* speed = find(menu, {"Falling things", "Speed"});
    EXPECT_EQ(ticked(*speed), std::vector<std::string>{"Very fast"});
    // The key and number joined by a bar are the form the "set" command takes, so the item carries
    // its whole parameter as one text.
    EXPECT_EQ(speed->submenu.front().represented, Value("fallSpd|0.45"));
    EXPECT_EQ(speed->submenu.front().action, "set");
}

TEST_F(MenuTest, GlassTicksItsStrengthOrOff) {
    gs["rim"] = 1.0;
    EXPECT_EQ(ticked(*find(globeMenu(state()), {"Glass look"}), "glass"),
              std::vector<std::string>{"Glass strength: Normal"});
    // rim is still 1.0 from the check before. Turning fx off wins over it, and the tick moves from
    // Normal to Off.
    gs["fx"] = false;
    EXPECT_EQ(ticked(*find(globeMenu(state()), {"Glass look"}), "glass"),
              std::vector<std::string>{"Glass strength: Off"});
}

TEST_F(MenuTest, AgeChoicesTickWithinAHundredthOrNothing) {
    // 7.005 is 0.005 from a week's 7 days, within the hundredth allowed. The 50 below is near no
    // choice, and then nothing is ticked rather than the nearest.
    gs["ageStart"] = 7.005;
    gs["ageFull"] = 50.0;
    const Menu menu = globeMenu(state());
    EXPECT_EQ(ticked(*find(menu, {"Snow on old files", "Snow starts after"})),
              std::vector<std::string>{"1 week"});
    EXPECT_TRUE(ticked(*find(menu, {"Snow on old files", "Mostly buried after"})).empty());
    // Removed rather than set, to show that a missing setting ticks its default of one month.
    gs.erase("tidyDays");
    EXPECT_EQ(ticked(*find(globeMenu(state()),
                           {"When I shake the globe", "Files not opened or changed for"})),
              std::vector<std::string>{"1 month"});
}

TEST_F(MenuTest, SlidersBecomeStepsWithTheNearestTicked) {
    // 0.33 is 0.03 from 0.3 and 0.07 from 0.4, so the step 0.3 gets the tick although the setting
    // keeps its finer value.
    gs["zoom"] = 0.33;
    gs.erase("gx");
    const Menu menu = globeMenu(state());
    const MenuItem* size = find(menu, {"Globe size and position", "Globe size"});
    // From -0.7 to 1.0 is 1.7, which makes 17 tenths and, with both ends counted, 18 steps.
    ASSERT_EQ(size->submenu.size(), 18u) << "-0.7 to 1 in tenths";
    EXPECT_EQ(size->submenu.front().represented, Value("zoom|-0.7"));
    // Steps are written with one decimal, also where the number is whole: 1.0, not 1.
    EXPECT_EQ(size->submenu.back().represented, Value("zoom|1.0"));
    EXPECT_EQ(ticked(*size), std::vector<std::string>{"0.3"});
    EXPECT_EQ(size->submenu.front().action, "slider");
    const MenuItem* side = find(menu, {"Globe size and position", "Left / right"});
    EXPECT_EQ(side->submenu.size(), 11u);
    EXPECT_EQ(ticked(*side), std::vector<std::string>{"0.3"})
        << "0.35 when absent, earlier on a tie";
}

TEST_F(MenuTest, KeepingClearIsTickedUnlessOffOrSetByHand) {
    // The last row is the one that matters: avoid is still on, but a globe placed by hand takes
    // the tick away.
    for (auto [avoid, manual, tick] : std::vector<std::tuple<bool, bool, bool>>{
             {true, false, true}, {false, false, false}, {true, true, false}}) {
        gs["avoid"] = avoid;
        gs["manual"] = manual;
        EXPECT_EQ(find(globeMenu(state()),
                       {"Globe size and position", "Keep the globe clear of my icons"})
                      ->ticked,
                  tick);
    }
}

TEST_F(MenuTest, BuriedIconsListInOrderWithUncoverAll) {
    MenuState s = state();
    const Menu empty = globeMenu(s);
    // With nothing buried the item stays in its place, greyed and without a submenu, instead of
    // disappearing.
    const MenuItem* none = find(empty, {"Buried icons (none)"});
    ASSERT_NE(none, nullptr);
    EXPECT_FALSE(none->enabled);
    EXPECT_TRUE(none->submenu.empty());
    s.buried = {"a.txt", "b \"q\".pdf"};
    const Menu full = globeMenu(s);
    const MenuItem* two = find(full, {"Buried icons (2)"});
    ASSERT_NE(two, nullptr);
    EXPECT_TRUE(two->enabled);
    // Two names, a separator and the item that uncovers all: 2 + 1 + 1 = 4.
    ASSERT_EQ(two->submenu.size(), 4u);
    EXPECT_EQ(two->submenu[0].title, "Uncover \u201ca.txt\u201d");
    // The title wraps the name in curly quotes for reading; the command gets the bare file name.
    EXPECT_EQ(two->submenu[0].represented, Value("a.txt"));
    EXPECT_EQ(two->submenu[2].kind, MenuItem::Kind::separator);
    EXPECT_EQ(two->submenu[3].action, "uncover-all");
}

TEST_F(MenuTest, TheBuryItemNamesItsKeyOnlyWhenItIsOurs) {
    MenuState s = state();
    EXPECT_NE(find(globeMenu(s), {"Bury selected icons under snow"}), nullptr);
    s.buryKeyOK = true;
    // The title is matched as a whole, so the three spaces before the key count too.
    EXPECT_NE(find(globeMenu(s), {"Bury selected icons under snow   (Ctrl+Alt+B)"}), nullptr);
}

TEST_F(MenuTest, TheTrashIconIsTurnedOnAndOffAmongTheDesktopsItems) {
    for (const bool shown : {false, true}) {
        gs["desktopTrash"] = shown;
        const Menu menu = globeMenu(state());
        // The same title in both states: here the tick tells on from off, where the wallpaper's
        // item changes its words.
        const MenuItem* item = find(menu, {"Show the Trash on the desktop"});
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->checkable);
        EXPECT_EQ(item->ticked, shown);
        EXPECT_EQ(item->action, "toggle");
        // The item carries the name of the setting it flips, which is how one "toggle" command can
        // serve many switches.
        EXPECT_EQ(item->represented, Value("desktopTrash"));
    }
}

TEST_F(MenuTest, ItemsOfMissingCommandsAreLeftOut) {
    // Present while its command is there, so the null further down means left out and not merely
    // misspelt.
    EXPECT_NE(find(globeMenu(state()), {"Set up keyboard shortcuts"}), nullptr);
    MenuState s = state();
    // Without this the undo would be absent anyway, and its check below would say nothing about
    // the missing command.
    s.snowCleared = true;
    s.available = [](const std::string& action) {
        return action != "clear-snow" && action != "undo-clear-snow" && action != "uncover-all" &&
               action != "bury-selected" && action != "shake-mode" && action != "set-up-shortcuts";
    };
    const Menu menu = globeMenu(s);
    EXPECT_EQ(find(menu, {"Snow on old files", "Clear all snow now"}), nullptr);
    EXPECT_EQ(find(menu, {"Snow on old files", "Undo: bring the snow back"}), nullptr);
    EXPECT_EQ(find(menu, {"Bury selected icons under snow"}), nullptr);
    EXPECT_EQ(find(menu, {"Buried icons (none)"}), nullptr);
    // A whole submenu goes when the command behind its choices is missing.
    EXPECT_EQ(find(menu, {"When I shake the globe"}), nullptr);
    EXPECT_EQ(find(menu, {"Set up keyboard shortcuts"}), nullptr);
    // An item whose command exists stays, even where its neighbours in the same submenu are gone.
    EXPECT_NE(find(menu, {"Snow on old files", "Folders get snow too"}), nullptr);
}

TEST_F(MenuTest, TheUndoOfClearedSnowShowsOnlyAfterAClear) {
    MenuState s = state();
    EXPECT_EQ(find(globeMenu(s), {"Snow on old files", "Undo: bring the snow back"}), nullptr);
    s.snowCleared = true;
    EXPECT_NE(find(globeMenu(s), {"Snow on old files", "Undo: bring the snow back"}), nullptr);
}

TEST_F(MenuTest, SettingsEndWithTheNoUpdaterText) {
    MenuState s = state();
    // Opening at login is told by the state, not by a setting in gs.
    s.loginEnabled = true;
    const Menu menu = globeMenu(s);
    EXPECT_TRUE(find(menu, {"Open at login"})->ticked);
    const MenuItem* updates = find(menu, {"Updates: only in the installed app"});
    ASSERT_NE(updates, nullptr);
    // Greyed because it only informs. The preferences window shows the same item as text.
    EXPECT_FALSE(updates->enabled);
}

TEST_F(MenuTest, ScenesAndFallsTickTheCurrentOne) {
    gs["scene"] = "tokyo";
    gs["fall"] = "rain";
    const Menu menu = globeMenu(state());
    // The submenu's own title names the current scene, so a lookup has to include it. The one for
    // falling things keeps a fixed title.
    const MenuItem* scenes = find(menu, {"Scene: Tokyo"});
    ASSERT_NE(scenes, nullptr);
    EXPECT_EQ(scenes->submenu.size(), 19u);
    EXPECT_EQ(ticked(*scenes), std::vector<std::string>{"Tokyo"});
    const MenuItem* falls = find(menu, {"Falling things"});
    EXPECT_EQ(falls->submenu.front().represented, Value("auto"));
    // Amount and Speed are submenus of this one; their own ticks lie a level deeper and don't show
    // up here.
    EXPECT_EQ(ticked(*falls), std::vector<std::string>{"Rain"});
}

TEST_F(MenuTest, OtherLooksGetTheShortMenu) {
    MenuState s = state();
    s.theme = "beach";
    // statusMenu picks the menu by the look: beach gets the short one, with Quit in place of Quit
    // Nivora and no scene list.
    const Menu menu = statusMenu(s);
    EXPECT_EQ(menu.back().title, "Quit");
    ASSERT_NE(find(menu, {"Other looks (old tests)"}), nullptr);
    EXPECT_EQ(find(menu, {"Other looks (old tests)"})->submenu.size(), 9u);
    // The hour is carried as a number, not as text, and 23 is one the hour check accepts.
    EXPECT_EQ(find(menu, {"Time of day", "Night"})->represented, Value(23.0));
    EXPECT_EQ(find(menu, {"Scene: Christmas village"}), nullptr);
    EXPECT_EQ(find(menu, {"Preferences…"})->action, "preferences");
}

}  // namespace
}  // namespace nivora
