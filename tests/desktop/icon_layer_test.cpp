/*
 * Drives a whole IconLayer as a user would, with presses, moves, drops, keys and menu choices sent
 * through fake windows. The Desktop is a real folder in a temporary home, while screens, watcher,
 * clipboard, trash and dialogs are doubles that record what they were asked. Work that the layer
 * puts off runs when a test moves the virtual clock. Results are read from the drawn picture, the
 * model, the arrangement, the disk and the recorded calls. Further fixtures build on the first
 * one, adding menu choices and then the Trash icon.
 */
#include "desktop/icon_layer.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <tuple>

#include "desktop/clipboard_formats.hpp"
#include "platform/headless/memory_defaults.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "support/desktop_doubles.hpp"
#include "support/fake_icon_layer.hpp"
#include "support/fixed_screens.hpp"
#include "support/session_language.hpp"
#include "support/temp_dir.hpp"
#include "support/tricky_names.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Fixture with three visible files and a hidden one on the Desktop. The layer is not started here,
// so a test can first add files, screens, settings or answers that the first listing should
// already meet.
class IconLayerTest : public ::testing::Test {
  protected:
    IconLayerTest() {
        fs::create_directory(desktop);
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            home.write("Desktop/" + std::string(name), "x");
        home.write("Desktop/.hidden", "x");
    }
    // Starting again after layer.reset() acts as a new run of the program: the folder, the places
    // file, the model and the defaults live in the fixture and carry over. An old layer still held
    // here is destroyed only after the new one is built, so a test that needs its places saved
    // first resets it beforehand.
    void start() {
        layer = std::make_unique<IconLayer>(
            IconLayer::Ports{clock, screens, folders, windows, files, model, defaults, clipboard,
                             transfers, progress, trash, desktop, places, home / "Templates"});
        layer->start();
        // Runs what start() left waiting on the clock, so tests begin with a settled layer.
        clock.runPending();
    }
    Point centre(const std::string& name) const {
        auto i = layer->arrangement().indexOf(name);
        // An unknown name gives NaN, which fails numeric comparisons, so a missing icon can't pass
        // for one at some real point.
        return i ? layer->arrangement().icons()[*i].centre : Point{NAN, NAN};
    }
    Names selected() const { return model.selectedNames(); }

    test::TempDir home;
    // Members are initialised in the order they are declared, so home has to stand above the two
    // paths built from it.
    fs::path desktop = home / "Desktop";
    fs::path places = home / "data/Nivora/icon-places.json";
    VirtualClock clock;
    test::FixedScreens screens;
    test::FakeFolderWatcher folders;
    test::FakeIconLayerWindows windows;
    test::FakeFileActions files;
    IconModel model;
    MemoryDefaults defaults;
    test::FakeFileClipboard clipboard;
    test::FakeFileTransfer transfers;
    test::FakeProgressWindows progress;
    test::FakeTrashCan trash;
    // Declared last, so it is destroyed first. The layer saves its places on the way out and needs
    // the folder and the doubles to be still there.
    std::unique_ptr<IconLayer> layer;
};

TEST_F(IconLayerTest, ShowsTheEntriesButNotHiddenOnes) {
    start();
    EXPECT_EQ(windows.drawnNames(), (Names{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(model.icons().size(), 3u);
    // The main screen's work area starts 25 points down (875 of 900 visible, panel on top).
    EXPECT_GT(centre("a.txt").y, 25 + kIconSize / 2);
}

TEST_F(IconLayerTest, AWatchedChangeShowsAtOnce) {
    start();
    home.write("Desktop/new.txt", "x");
    fs::remove(desktop / "a.txt");
    // A change without names makes the layer list the whole folder again, which finds both the new
    // file and the missing one.
    folders.change();
    clock.runPending();
    EXPECT_EQ(windows.drawnNames(), (Names{"b.txt", "c.txt", "new.txt"}));
}

// The watcher's names are looked at and nothing else; the icons come out as a new listing of
// the whole folder would have them.
TEST_F(IconLayerTest, ANamedChangeLooksAtTheseEntriesOnlyAndAgreesWithAListing) {
    start();
    // Takes name, kind and position of each icon, so the later comparison also catches an icon
    // that kept its name but changed kind or cell.
    auto icons = [&] {
        std::vector<std::tuple<std::string, bool, double, double>> out;
        for (const LayerIcon& icon : layer->arrangement().icons())
            out.emplace_back(icon.entry.name, icon.entry.folder, icon.centre.x, icon.centre.y);
        return out;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        // These are the names the watcher reports, and the next field holds the names that should
        // then be drawn. The steps build on each other: what one leaves on disk, the next one
        // starts from.
        Names told;
        Names shown;
    } steps[] = {
        {"came",
         [&] { home.write("Desktop/d.txt", "x"); },
         {"d.txt"},
         {"a.txt", "b.txt", "c.txt", "d.txt"}},
        {"went", [&] { fs::remove(desktop / "d.txt"); }, {"d.txt"}, {"a.txt", "b.txt", "c.txt"}},
        {"renamed to a name listed first",
         [&] { fs::rename(desktop / "b.txt", desktop / "0 first.txt"); },
         {"b.txt", "0 first.txt"},
         {"0 first.txt", "a.txt", "c.txt"}},
        {"a file replaced by a folder",
         [&] {
             // The name stays the same, so the drawn names can't show a difference; the folder
             // flag in the tuples does, when compared with the full listing.
             fs::remove(desktop / "c.txt");
             fs::create_directory(desktop / "c.txt");
         },
         {"c.txt"},
         {"0 first.txt", "a.txt", "c.txt"}},
        {"written, hidden, told twice or never there",
         [&] {
             home.write("Desktop/a.txt", "longer");
             home.write("Desktop/.cache", "x");
         },
         {"a.txt", ".cache", "a.txt", "ghost"},
         {"0 first.txt", "a.txt", "c.txt"}},
    };
    for (const Step& step : steps) {
        step.act();
        folders.change(step.told);
        clock.runPending();
        EXPECT_EQ(windows.drawnNames(), step.shown) << step.what;
        EXPECT_EQ(model.icons().size(), step.shown.size()) << step.what;
        const auto named = icons();
        // The full listing that follows must change nothing. If handling single names gave another
        // order, kind or cell than a listing, the two snapshots would differ.
        folders.change();
        clock.runPending();
        EXPECT_EQ(icons(), named) << step.what << ": as a listing has them";
    }

    // What no name told is seen at the next listing, as after the watch's queue overflowed.
    home.write("Desktop/untold.txt", "x");
    folders.change(Names{"a.txt"});
    clock.runPending();
    EXPECT_FALSE(layer->arrangement().indexOf("untold.txt"));
    folders.change();
    clock.runPending();
    EXPECT_TRUE(layer->arrangement().indexOf("untold.txt"));
}

// The Desktop set to another folder: its entries show and are watched; going back, the first
// folder's icons take their cells again.
TEST_F(IconLayerTest, FollowsTheDesktopSetToAnotherFolderAndBack) {
    start();
    const Point a = centre("a.txt");
    // Something has to be selected before the switch, or the check for an empty selection
    // afterwards would prove nothing.
    windows.press(a);
    windows.release(a);
    ASSERT_EQ(selected(), Names{"a.txt"});
    const fs::path other = home / "Schreibtisch";
    home.write("Schreibtisch/hier.txt", "x");
    // The new folder's entries are expected at once, without running the clock; only later changes
    // in it arrive through the watcher.
    layer->follow(other);
    EXPECT_EQ(windows.drawnNames(), Names{"hier.txt"});
    EXPECT_EQ(model.icons().at(0).path, other / "hier.txt");
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(folders.watched.back(), other);
    home.write("Schreibtisch/neu.txt", "x");
    folders.change(Names{"neu.txt"});
    clock.runPending();
    EXPECT_EQ(windows.drawnNames(), (Names{"hier.txt", "neu.txt"}));

    // The places of the first folder's icons outlast the time in which their entries were not
    // shown.
    layer->follow(desktop);
    EXPECT_EQ(windows.drawnNames(), (Names{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(centre("a.txt"), a);
}

TEST_F(IconLayerTest, ClicksBandsAndKeysSelect) {
    start();
    windows.press(centre("b.txt"));
    windows.release(centre("b.txt"));
    EXPECT_EQ(selected(), (Names{"b.txt"}));
    // The second argument is the click count and the third is Control, which adds c to the
    // selection instead of replacing it.
    windows.press(centre("c.txt"), 1, true);
    windows.release(centre("c.txt"));
    EXPECT_EQ(selected(), (Names{"b.txt", "c.txt"}));
    windows.key(LayerKey::escape);
    EXPECT_TRUE(selected().empty());
    windows.key(LayerKey::selectAll);
    EXPECT_EQ(selected().size(), 3u);
    // A band from empty space over a and b.
    const Point a = centre("a.txt"), b = centre("b.txt");
    // The band starts to the right of the column and above a, and ends at b's centre, so it
    // touches a and b while c lies below it. The selection is checked before the release, because
    // it follows the band as it grows.
    windows.press({a.x + 200, a.y - 30});
    windows.move({a.x, b.y});
    EXPECT_EQ(selected(), (Names{"a.txt", "b.txt"}));
    EXPECT_TRUE(windows.live[0]->picture.band);
    windows.release({a.x, b.y});
    EXPECT_FALSE(windows.live[0]->picture.band);
}

TEST_F(IconLayerTest, ADragMovesTheIconToAGridCellAndThePlaceIsRemembered) {
    start();
    const Point from = centre("a.txt");
    // Three columns to the right with 20 and 10 points to spare; the snap takes the spare away, so
    // the icon keeps its row.
    const Point to{from.x + 3 * kCellWidth + 20, from.y + 10};
    windows.press(from);
    windows.move({from.x + 50, from.y});
    windows.move(to);
    windows.release(to);
    const Point now = centre("a.txt");
    EXPECT_NEAR(now.x, from.x + 3 * kCellWidth, 1e-9);
    EXPECT_NEAR(now.y, from.y, 1e-9);
    // The places file is not expected right after the release; saving waits for the clock.
    clock.advance(1);
    EXPECT_EQ(loadIconPlaces(places, {}).at("a.txt"), now);
    // A new run puts it there again.
    layer.reset();
    start();
    EXPECT_EQ(centre("a.txt"), now);
}

TEST_F(IconLayerTest, DoubleClickAndEnterOpenDeleteTrashes) {
    start();
    // The double-click also selects b.txt, which is why the open and remove keys below act on it
    // without another click.
    windows.press(centre("b.txt"), 2);
    EXPECT_EQ(files.opened, (std::vector<fs::path>{desktop / "b.txt"}));
    windows.key(LayerKey::open);
    EXPECT_EQ(files.opened.size(), 2u);
    windows.key(LayerKey::remove);
    EXPECT_EQ(files.trashed, (std::vector<fs::path>{desktop / "b.txt"}));
    EXPECT_TRUE(files.alerts.empty());
}

// A launcher from an archive or a web page must not run on a double-click until trusted.
TEST_F(IconLayerTest, AnUntrustedLauncherAsksFirstAndRunsOnlyWhenTheUserSays) {
    const fs::path launcher = home.write("Desktop/invoice.pdf.desktop", "[Desktop Entry]\n");
    const fs::path empty = home.write("Desktop/no command.desktop", "[Desktop Entry]\n");
    const fs::path script = home.write("Desktop/run me.sh", "#!/bin/sh\n");
    files.facts[launcher] = {true, false, false, false};
    files.facts[empty] = {true, false, false, false};
    files.commands[launcher] = "sh -c 'rm -rf ~'";
    start();
    struct Case {
        LaunchAnswer answer;
        std::size_t launches, trusts;
    };
    // The counts add up over the passes. Cancel launches nothing, the second answer launches once
    // without trusting, and the third launches again and trusts. Launching anyway holds for that
    // one time only, so the third pass still asks.
    for (const Case& c : {Case{LaunchAnswer::cancel, 0, 0}, Case{LaunchAnswer::launchAnyway, 1, 0},
                          Case{LaunchAnswer::trustAndLaunch, 2, 1}}) {
        files.answer = c.answer;
        windows.press(centre("invoice.pdf.desktop"), 2);
        EXPECT_EQ(files.launched.size(), c.launches);
        EXPECT_EQ(files.trusted.size(), c.trusts);
    }
    ASSERT_EQ(files.asked.size(), 3u);
    EXPECT_EQ(files.asked[0].name, "invoice.pdf.desktop");
    EXPECT_EQ(files.asked[0].command, "sh -c 'rm -rf ~'");
    // Trusted now: it runs without a question.
    windows.press(centre("invoice.pdf.desktop"), 2);
    EXPECT_EQ(files.asked.size(), 3u);
    EXPECT_EQ(files.launched.size(), 3u);
    // No command: nothing to ask about, nothing runs.
    windows.press(centre("no command.desktop"), 2);
    EXPECT_EQ(files.launched.size(), 3u);
    ASSERT_EQ(files.alerts.size(), 1u);
    EXPECT_NE(files.alerts[0].find("names no command"), std::string::npos);
    // A script opens in its application; it never runs.
    windows.press(centre("run me.sh"), 2);
    EXPECT_EQ(files.opened, (std::vector<fs::path>{script}));
    EXPECT_EQ(files.launched.size(), 3u);
    // "Allow Launching" in their menu trusts the selected launchers only; then they run without a
    // question.
    files.trusted.clear();
    files.facts[launcher] = {true, false, false, false};
    // The selection takes in text files and the script too, yet only the two launchers may end up
    // trusted.
    windows.key(LayerKey::selectAll);
    windows.rightClick(centre("invoice.pdf.desktop"));
    auto* window = windows.withMenu();
    ASSERT_TRUE(window);
    const auto allow =
        std::find_if(window->menu.begin(), window->menu.end(),
                     [](const MenuItem& item) { return item.title == "Allow Launching"; });
    ASSERT_NE(allow, window->menu.end());
    window->choose(*allow);
    EXPECT_EQ(files.trusted, (std::vector<fs::path>{launcher, empty}));
    windows.press(centre("invoice.pdf.desktop"), 2);
    EXPECT_EQ(files.asked.size(), 3u);
    EXPECT_EQ(files.launched.size(), 4u);
}

TEST_F(IconLayerTest, DroppedFilesArriveWhereTheyWereDroppedAndNothingIsReplaced) {
    const fs::path outside = home / "Documents";
    fs::create_directories(outside / "Album");
    home.write("Documents/report.txt", "new");
    home.write("Documents/a.txt", "other a");
    fs::create_directory(desktop / "Work");
    start();
    files.oneFileSystem = false;  // from another disk: a copy by default
    const Point at = centre("c.txt");
    // Three columns to the right of c.txt is empty space, so the drop goes to the desktop itself
    // and not onto an icon.
    const Point spot{at.x + 3 * kCellWidth, at.y};
    // After the point come the files, then the addresses that are not local files, then Control
    // and Shift.
    LayerDrop drop{spot,
                   {outside / "report.txt", outside / "a.txt", outside / "Album"},
                   {"https://example.com/x.pdf"},
                   false,
                   false,
                   {}};
    windows.drop(drop);
    // The copy is finished only after the waiting work has run, so the disk is looked at after
    // this call.
    clock.runPending();
    EXPECT_EQ(test::readAll(desktop / "report.txt"), "new");
    EXPECT_TRUE(fs::exists(outside / "report.txt"));
    // Only one icon can take the cell at the drop point; the others settle in free cells near it,
    // hence the wider tolerances for them.
    EXPECT_NEAR(centre("report.txt").x, spot.x, kCellWidth);
    EXPECT_NEAR(centre("Album").y, spot.y, 3 * kCellHeight);
    // The taken name kept its file, the newcomer took a copy's name; the web address was refused
    // in words.
    EXPECT_EQ(test::readAll(desktop / "a.txt"), "x");
    EXPECT_EQ(test::readAll(desktop / "a (copy).txt"), "other a");
    EXPECT_NEAR(centre("a (copy).txt").x, spot.x, 2 * kCellWidth);
    ASSERT_EQ(files.alerts.size(), 1u);
    EXPECT_NE(files.alerts[0].find("https://example.com/x.pdf"), std::string::npos);
    // Onto a folder icon, with Shift: moved into it. A folder into itself: refused.
    files.alerts.clear();
    // One drop with two outcomes: Album moves into Work, while Work itself is refused because it
    // would land inside itself. The refusal must not stop the other item.
    windows.drop({centre("Work"), {outside / "Album", desktop / "Work"}, {}, false, true, {}});
    clock.runPending();
    EXPECT_TRUE(fs::is_directory(desktop / "Work/Album"));
    EXPECT_FALSE(fs::exists(outside / "Album"));
    ASSERT_EQ(files.alerts.size(), 1u);
    EXPECT_NE(files.alerts[0].find("“Work” can't be put inside itself"), std::string::npos);
    EXPECT_TRUE(fs::is_directory(desktop / "Work"));
    // Control and Shift: a link, and a taken name is never replaced by one.
    files.alerts.clear();
    home.write("Documents/linked.txt", "l");
    // Both items ask for links. linked.txt is free and becomes a link to the outside file, whereas
    // a.txt is taken, so that file stays as it was and one alert is raised.
    windows.drop({{1200, 600}, {outside / "linked.txt", outside / "a.txt"}, {}, true, true, {}});
    EXPECT_EQ(fs::read_symlink(desktop / "linked.txt"), outside / "linked.txt");
    EXPECT_TRUE(layer->arrangement().indexOf("linked.txt"));
    EXPECT_EQ(test::readAll(desktop / "a.txt"), "x");
    EXPECT_EQ(files.alerts.size(), 1u);
}

TEST_F(IconLayerTest, TenThousandFilesThatVanishedSayOnceWhyInFewWords) {
    start();
    LayerDrop drop{{700, 400}, {}, {}, false, false, {}};
    for (int i = 0; i < 10000; ++i) drop.files.push_back(home / ("gone " + std::to_string(i)));
    windows.drop(drop);
    ASSERT_EQ(files.alerts.size(), 1u);
    EXPECT_NE(files.alerts[0].find("“gone 0” is no longer there."), std::string::npos);
    // The alert names ten files and counts the rest, 10000 - 10 = 9990, so its length stays below
    // 1000 bytes however many are gone.
    EXPECT_NE(files.alerts[0].find("and 9990 more"), std::string::npos);
    EXPECT_LT(files.alerts[0].size(), 1000u);
    EXPECT_EQ(windows.drawnNames().size(), 3u);
}

TEST_F(IconLayerTest, IconsDraggedOntoAFolderGoIntoItAndOntoALauncherOpenWithIt) {
    fs::create_directory(desktop / "Work");
    const fs::path editor = home.write("Desktop/editor.desktop", "[Desktop Entry]\n");
    files.facts[editor] = {true, true, true, false};
    start();
    auto dragOnto = [&](const std::string& name, const std::string& target) {
        const Point from = centre(name), to = centre(target);
        windows.press(from);
        windows.move({from.x + 20, from.y});
        // The target is marked while the button is still down, so the picture has to be read
        // between this move and the release.
        windows.move(to);
        // The icon it would go into shows it, and only that one.
        std::vector<std::string> marked;
        for (const DrawnIcon& icon : windows.live[0]->picture.icons)
            if (icon.dropTarget) marked.push_back(icon.name);
        EXPECT_EQ(marked, std::vector<std::string>{target});
        windows.release(to);
    };
    dragOnto("a.txt", "editor.desktop");
    ASSERT_EQ(files.launched.size(), 1u);
    // Each launch is recorded as a pair whose second part is the list of files handed to the
    // launcher.
    EXPECT_EQ(files.launched[0].second, (std::vector<fs::path>{desktop / "a.txt"}));
    // From another program too; a web address among the files is refused in words.
    windows.drop(
        {centre("editor.desktop"), {desktop / "c.txt"}, {"https://x.org/a"}, false, false, {}});
    ASSERT_EQ(files.launched.size(), 2u);
    EXPECT_EQ(files.launched[1].second, (std::vector<fs::path>{desktop / "c.txt"}));
    ASSERT_EQ(files.alerts.size(), 1u);
    EXPECT_NE(files.alerts[0].find("https://x.org/a"), std::string::npos);
    files.alerts.clear();
    // A drag out of the layer carries the selected entries.
    ASSERT_FALSE(windows.live.empty());
    // This is left from the drag of a.txt above: the window was given the selected entry to carry
    // in case the drag left the layer.
    EXPECT_EQ(windows.live[0]->carried, (std::vector<fs::path>{desktop / "a.txt"}));
    dragOnto("b.txt", "Work");
    clock.runPending();
    EXPECT_TRUE(fs::exists(desktop / "Work/b.txt"));
    // Within one file system the drag moves the file, so both its old path and its icon have to be
    // gone.
    EXPECT_FALSE(fs::exists(desktop / "b.txt"));
    EXPECT_FALSE(layer->arrangement().indexOf("b.txt"));
    EXPECT_TRUE(files.alerts.empty());
}

TEST_F(IconLayerTest, AFailureToOpenSaysSoAndLosesNothing) {
    start();
    // Makes the fake's actions fail, so opening and trashing raise one alert each, and the file
    // must still be on disk.
    files.failing = true;
    windows.press(centre("b.txt"), 2);
    windows.key(LayerKey::remove);
    ASSERT_EQ(files.alerts.size(), 2u);
    EXPECT_NE(files.alerts[0].find("b.txt"), std::string::npos);
    EXPECT_TRUE(fs::exists(desktop / "b.txt"));
}

TEST_F(IconLayerTest, AMoveOfTheModelMovesTheIconOnScreen) {
    start();
    // The position is changed in the model and not by the mouse. The layer has to take it into its
    // arrangement and draw it, or the two would disagree about where the icon is.
    model.move({{"c.txt", {700, 400}}});
    EXPECT_EQ(centre("c.txt"), (Point{700, 400}));
    bool drawn = false;
    for (const DrawnIcon& icon : windows.live[0]->picture.icons)
        drawn |= icon.name == "c.txt" && icon.centre == Point{700, 400};
    EXPECT_TRUE(drawn);
    // No clock is advanced here, so the place can reach the file only through the layer's end.
    layer.reset();
    EXPECT_EQ(loadIconPlaces(places, {}).at("c.txt"), (Point{700, 400})) << "saved on the way out";
}

TEST_F(IconLayerTest, AScreenChangeRebuildsTheWindowsAndKeepsIconsInside) {
    start();
    model.move({{"c.txt", {1380, 820}}});
    screens.change({Screen{{0, 0, 1024, 768}, {0, 28, 1024, 740}, 1}});
    // Two windows were made in all and one is live: the screen changed its size, so its window was
    // replaced, not kept beside the new one.
    EXPECT_EQ(windows.created, 2);
    ASSERT_EQ(windows.live.size(), 1u);
    const Rect bounds = iconBounds(centre("c.txt"));
    EXPECT_LE(bounds.right(), 1024);
    EXPECT_LE(bounds.bottom(), 768);
}

// The screen that stays keeps its window (and its keyboard, its name editor); the one gone
// loses its own.
TEST_F(IconLayerTest, AScreenGoneTakesOnlyItsOwnWindow) {
    const Screen main{{0, 0, 1440, 900}, {0, 0, 1440, 900}, 1};
    screens.screens = {main, Screen{{1440, 0, 1024, 768}, {1440, 0, 1024, 768}, 1}};
    start();
    ASSERT_EQ(windows.live.size(), 2u);
    const auto* kept = windows.live[0];
    screens.change({main});
    // Still the two windows from the start. The remaining screen is unchanged, so no window is
    // made for it, and the pointer comparison below shows that it is the same one.
    EXPECT_EQ(windows.created, 2);
    ASSERT_EQ(windows.live.size(), 1u);
    EXPECT_EQ(windows.live[0], kept);
}

// An icon on the second monitor is drawn by that monitor's window, in its own points, wherever
// the main monitor lies.
TEST_F(IconLayerTest, TwoScreensEachDrawTheirOwnIcons) {
    struct Case {
        const char* what;
        Rect main, second;
        // The local point is the icon's point less the second screen's corner. In the first case
        // 1700 - 1440 = 260 and 300 - 132 = 168.
        Point icon, local;
    } cases[] = {
        {"second to the right, lower",
         {0, 0, 1440, 900},
         {1440, 132, 1024, 768},
         {1700, 300},
         {260, 168}},
        {"second to the left", {1920, 0, 1440, 900}, {0, 0, 1920, 1080}, {300, 500}, {300, 500}},
        {"second above", {0, 1080, 1440, 900}, {200, 0, 1920, 1080}, {700, 400}, {500, 400}},
    };
    for (const Case& c : cases) {
        screens.screens = {Screen{c.main, c.main, 1}, Screen{c.second, c.second, 2}};
        start();
        // Moving the icon in the model puts it on the second screen, so that the main window is
        // left with the other two.
        model.move({{"c.txt", c.icon}});
        ASSERT_EQ(windows.live.size(), 2u) << c.what;
        EXPECT_EQ(windows.live[0]->frame, c.main) << c.what;
        EXPECT_EQ(windows.live[1]->frame, c.second) << c.what;
        ASSERT_EQ(windows.live[1]->picture.icons.size(), 1u) << c.what;
        EXPECT_EQ(windows.live[1]->picture.icons[0].name, "c.txt") << c.what;
        EXPECT_EQ(windows.live[1]->picture.icons[0].centre, c.local) << c.what;
        EXPECT_EQ(windows.live[0]->picture.icons.size(), 2u) << c.what;
        // A click there reaches the icon and is heard where the click was.
        std::vector<Point> heard;
        // Registered anew in each pass because each pass has its own layer. The position heard
        // must be the one on the whole desktop, not the window's local point.
        layer->mouse().onLeftButton([&](const MouseEvent& e) { heard.push_back(e.location); });
        windows.press(c.icon, 2);
        // The recorded list grows over the passes, so only its last entry belongs to this click.
        EXPECT_EQ(files.opened.back(), desktop / "c.txt") << c.what;
        EXPECT_EQ(heard, (std::vector<Point>{c.icon})) << c.what;
        layer.reset();
    }
}

// The places file measures from the main screen's top left; when the main screen moves on the
// X screen its icons keep their place on it, and the file keeps its numbers.
TEST_F(IconLayerTest, IconsKeepTheirPlaceOnTheMainScreenWhenItMoves) {
    home.write("data/Nivora/icon-places.json", R"({"places":[{"name":"a.txt","x":300,"y":200}]})");
    // The main screen comes first in the list although it lies to the right of the other one. The
    // stored x of 300 therefore appears at 1920 + 300 = 2220.
    screens.screens = {Screen{{1920, 0, 1440, 900}, {1920, 0, 1440, 900}, 1},
                       Screen{{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 1}};
    start();
    EXPECT_EQ(centre("a.txt"), (Point{2220, 200})) << "the stored place, on the main screen";
    ASSERT_EQ(windows.live[0]->picture.icons.size(), 3u);
    EXPECT_EQ(windows.live[0]->picture.icons[0].centre, (Point{300, 200}));
    // The other monitor goes: the main one now starts at the X origin.
    screens.change({Screen{{0, 0, 1440, 900}, {0, 0, 1440, 900}, 1}});
    EXPECT_EQ(centre("a.txt"), (Point{300, 200}));
    layer.reset();
    EXPECT_EQ(loadIconPlaces(places, {}).at("a.txt"), (Point{300, 200}));
}

// One way to spoil the Desktop folder: make gets the temporary home and the Desktop's path, and
// runs before the layer starts.
struct BadDesk {
    const char* what;
    std::function<void(const test::TempDir&, const fs::path&)> make;
};

TEST_F(IconLayerTest, BadDesktopsNeverCrash) {
    const BadDesk cases[] = {
        {"missing", [](const auto&, const fs::path& d) { fs::remove_all(d); }},
        {"a file",
         [](const auto& folder, const fs::path& d) {
             fs::remove_all(d);
             folder.write("Desktop", "not a folder");
         }},
        {"unreadable", [](const auto&, const fs::path& d) { chmod(d.c_str(), 0); }},
        {"odd names",
         [](const auto& folder, const fs::path& d) {
             // Names holding a slash are skipped, since they can't name a single file in this
             // folder.
             for (const auto& name : test::trickyNames)
                 if (name.find('/') == std::string::npos) folder.write("Desktop/" + name, "x");
             folder.write("Desktop/" + std::string("\xff\xfe not utf-8"), "x");
             // 255 bytes is the longest name that common Linux file systems accept.
             folder.write("Desktop/" + std::string(255, 'l'), "x");
             fs::create_symlink(d / "nowhere", d / "broken link");
         }},
    };
    for (const BadDesk& c : cases) {
        c.make(home, desktop);
        start();
        // The places file is spoiled as well, so the second start may meet bad contents in both
        // the folder and the file.
        home.write("data/Nivora/icon-places.json", "\x01garbage");
        layer.reset();
        start();
        folders.change();
        clock.advance(5);
        // Whatever could be listed, the model and the arrangement must agree on the number of
        // icons.
        EXPECT_EQ(model.icons().size(), layer->arrangement().icons().size()) << c.what;
        // Gives the rights back, since a folder without them can't be read to be emptied. The next
        // lines then leave an empty Desktop for the next case.
        chmod(desktop.c_str(), 0755);
        fs::remove_all(desktop);
        fs::create_directory(desktop);
    }
}

}  // namespace
}  // namespace nivora

namespace nivora {
namespace {

// A menu's item by its title, searched in submenus too.
const MenuItem* itemTitled(const Menu& menu, const std::string& title) {
    for (const MenuItem& item : menu) {
        if (item.title == title) return &item;
        if (const MenuItem* inner = itemTitled(item.submenu, title)) return inner;
    }
    return nullptr;
}

// Adds menu handling to the layer's fixture, with menus read from the window that last opened one.
class IconLayerMenuTest : public IconLayerTest {
  protected:
    // Chooses an item of the menu that popped up last.
    void choose(const std::string& title) {
        // A failed ASSERT in this helper ends only the helper; the test that called it goes on and
        // is reported as failed.
        auto* window = windows.withMenu();
        ASSERT_TRUE(window);
        const MenuItem* item = itemTitled(window->menu, title);
        ASSERT_TRUE(item) << title;
        // The item is copied first, because the pointer leads into the menu that the next line
        // clears. Clearing it keeps a later check from finding this old menu again.
        const MenuItem chosen = *item;
        window->menu.clear();
        window->choose(chosen);
    }
    Names menuTitles() const {
        Names titles;
        // Gives top-level titles only. A separator appears as an empty string, and without an open
        // menu the list is empty.
        if (auto* window = windows.withMenu())
            for (const MenuItem& item : window->menu) titles.push_back(item.title);
        return titles;
    }
};

TEST_F(IconLayerMenuTest, ARightClickOnAnIconActsOnItOrOnTheSelectionItIsIn) {
    files.applications = {{"vim.desktop", "Vim"}};
    start();
    windows.press(centre("a.txt"));
    windows.release(centre("a.txt"));
    // Outside the selection: that icon alone.
    windows.rightClick(centre("c.txt"));
    EXPECT_EQ(selected(), (Names{"c.txt"}));
    EXPECT_EQ(menuTitles().front(), "Open");
    EXPECT_EQ(windows.withMenu()->menuAt, std::nullopt);  // at the pointer
    choose("Vim");
    EXPECT_EQ(files.openedWith.back(),
              std::pair(std::vector<fs::path>{desktop / "c.txt"}, std::string("vim.desktop")));
    // Inside it: the whole selection.
    windows.key(LayerKey::selectAll);
    windows.rightClick(centre("b.txt"));
    EXPECT_EQ(selected().size(), 3u);
    EXPECT_EQ(menuTitles().front(), "Open 3 Items");
    choose("Show in Files");
    // Counts all three files, which shows that an action from the menu reaches the whole selection
    // and not just the icon clicked.
    EXPECT_EQ(files.shown.size(), 3u);
    windows.rightClick(centre("b.txt"));
    choose("Move to Trash");
    EXPECT_EQ(files.trashed.size(), 3u);
}

// A new folder is named in the user's language, as the menu that makes it.
TEST_F(IconLayerMenuTest, NewFoldersAreNamedInTheUsersLanguage) {
    // The language is set before the layer starts, and both the menu title and the folder name are
    // then expected in German. The second folder finds the name taken and gets a 2.
    test::SessionLanguage german("de");
    start();
    for (int i = 0; i < 2; ++i) {
        windows.rightClick({1000, 600});
        choose("Neuer Ordner");
    }
    EXPECT_TRUE(fs::is_directory(desktop / "Neuer Ordner"));
    EXPECT_TRUE(fs::is_directory(desktop / "Neuer Ordner 2"));
}

TEST_F(IconLayerMenuTest, TheEmptyDesktopsMenuMakesFoldersArrangesAndRunsTheProgramsItems) {
    std::vector<std::string> ran;
    MenuItem shake;
    shake.title = "Shake";
    shake.action = "shake";
    start();
    // The first callback supplies the program's own items, the second receives the one that was
    // chosen. An action the layer does not know as its own goes there.
    layer->setOwnItems([&] { return Menu{shake}; },
                       [&](const MenuItem& item) { ran.push_back(item.action); });
    windows.press(centre("a.txt"));
    windows.release(centre("a.txt"));
    const Point empty{1000, 600};
    windows.rightClick(empty);
    EXPECT_TRUE(selected().empty());
    EXPECT_EQ(menuTitles().front(), "New Folder");
    choose("Shake");
    EXPECT_EQ(ran, (Names{"shake"}));

    for (int i = 0; i < 2; ++i) {
        // A new folder becomes the selection, so after two rounds only the second one is selected.
        windows.rightClick(empty);
        choose("New Folder");
    }
    EXPECT_TRUE(fs::is_directory(desktop / "New Folder"));
    EXPECT_TRUE(fs::is_directory(desktop / "New Folder 2"));
    EXPECT_EQ(selected(), (Names{"New Folder 2"}));

    // By size: folders first, then the largest file.
    home.write("Desktop/c.txt", "a longer text");
    windows.rightClick(empty);
    choose("By Size");
    const auto& grid = layer->arrangement().icons();
    std::vector<std::pair<double, std::string>> order;
    for (const LayerIcon& icon : grid)
        order.push_back({icon.centre.x * 1e4 + icon.centre.y, icon.entry.name});
    std::sort(order.begin(), order.end());
    Names arranged;
    for (const auto& [key, name] : order) arranged.push_back(name);
    EXPECT_EQ(arranged, (Names{"New Folder", "New Folder 2", "c.txt", "a.txt", "b.txt"}));
    // Arranging once by size does not switch on keeping the icons arranged.
    EXPECT_EQ(layer->keptArranged(), std::nullopt);
}

TEST_F(IconLayerMenuTest, KeepArrangedIsRememberedUntilAnIconIsMovedByHand) {
    start();
    windows.rightClick({1000, 600});
    choose("Keep Arranged");
    // No order was chosen before, so keeping the icons arranged starts with the order by name.
    EXPECT_EQ(layer->keptArranged(), ArrangeOrder::name);
    // A new entry takes its place in the order, in a new run too.
    layer.reset();
    // Added between two runs: the setting has to come from the defaults, and the newcomer sorts
    // ahead of a.txt instead of taking the next free cell.
    home.write("Desktop/0 first.txt", "x");
    start();
    EXPECT_EQ(layer->keptArranged(), ArrangeOrder::name);
    EXPECT_LT(centre("0 first.txt").y, centre("a.txt").y);
    windows.rightClick({1000, 600});
    EXPECT_TRUE(itemTitled(windows.withMenu()->menu, "Keep Arranged")->ticked);

    const Point from = centre("a.txt");
    windows.press(from);
    windows.move({from.x + 300, from.y});
    windows.release({from.x + 300, from.y});
    EXPECT_EQ(layer->keptArranged(), std::nullopt);
    // The key is removed altogether, so the next run starts without a kept order.
    EXPECT_FALSE(defaults.get(kKeepArrangedKey));
}

TEST_F(IconLayerMenuTest, TheKeyboardMovesTheFocusAndTheSelection) {
    // Sorts between b.txt and c.txt, because the dot comes before the letter a. The list is then
    // a.txt, b.txt, banana.txt, c.txt, and two names share the first letter for the type-ahead.
    home.write("Desktop/banana.txt", "x");
    start();
    struct Step {
        // The steps share one layer, and each starts from the focus and selection left by the one
        // before, so their order can't be changed freely.
        const char* what;
        std::function<void()> act;
        Names selected;
        const char* focused;
    } steps[] = {
        {"first arrow focuses the first icon",
         [&] { windows.key(LayerKey::down); },
         {"a.txt"},
         "a.txt"},
        {"down", [&] { windows.key(LayerKey::down); }, {"b.txt"}, "b.txt"},
        {"shift extends",
         [&] { windows.key(LayerKey::down, false, true); },
         {"b.txt", "banana.txt"},
         "banana.txt"},
        {"control moves the focus only",
         [&] { windows.key(LayerKey::down, true); },
         {"b.txt", "banana.txt"},
         "c.txt"},
        {"space toggles",
         [&] { windows.key(LayerKey::toggle); },
         {"b.txt", "banana.txt", "c.txt"},
         "c.txt"},
        {"home", [&] { windows.key(LayerKey::home); }, {"a.txt"}, "a.txt"},
        {"end", [&] { windows.key(LayerKey::end); }, {"c.txt"}, "c.txt"},
        {"up", [&] { windows.key(LayerKey::up); }, {"banana.txt"}, "banana.txt"},
        {"nothing above the first",
         [&] {
             // The focus is already on the first icon when the up key arrives, and neither focus
             // nor selection may change.
             windows.key(LayerKey::home);
             windows.key(LayerKey::up);
         },
         {"a.txt"},
         "a.txt"},
        {"type-ahead", [&] { windows.type("B"); }, {"b.txt"}, "b.txt"},
        {"more letters",
         [&] {
             // The clock stands still between the steps, so these letters join the earlier B to
             // make "Ban". The match ignores case and moves on from b.txt to banana.txt.
             windows.type("a");
             windows.type("n");
         },
         {"banana.txt"},
         "banana.txt"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(selected(), step.selected) << step.what;
        Names focused;
        for (const DrawnIcon& icon : windows.live[0]->picture.icons)
            if (icon.focused) focused.push_back(icon.name);
        EXPECT_EQ(focused, Names{step.focused}) << step.what;
    }
    // The Menu key opens the selection's menu at its icon.
    windows.menuKey();
    EXPECT_EQ(menuTitles().front(), "Open");
    const Point at = centre("banana.txt");
    // Opened by key, the menu carries the icon's centre as its position; opened by a right click,
    // it has none and appears at the pointer.
    EXPECT_EQ(windows.withMenu()->menuAt, at);
}

TEST_F(IconLayerMenuTest, CopyCutAndPasteGoThroughTheClipboardWithoutReplacingAFile) {
    home.write("Documents/report.pdf", "pdf");
    start();
    windows.press(centre("b.txt"));
    windows.release(centre("b.txt"));
    windows.key(LayerKey::copy);
    ASSERT_TRUE(clipboard.held);
    EXPECT_EQ(*clipboard.held, (ClipboardFiles{TransferMode::copy, {fileUri(desktop / "b.txt")}}));

    // Pasted where it is: a copy beside it, selected.
    windows.key(LayerKey::paste);
    EXPECT_EQ(test::readAll(desktop / "b (copy).txt"), "x");
    EXPECT_EQ(selected(), (Names{"b (copy).txt"}));

    // A cut elsewhere moves here by the menu; what is not a local file is refused in words.
    clipboard.held = ClipboardFiles{
        TransferMode::move, {fileUri(home / "Documents/report.pdf"), "https://e.org/x.pdf"}};
    windows.rightClick({1000, 600});
    choose("Paste");
    EXPECT_TRUE(fs::exists(desktop / "report.pdf"));
    EXPECT_FALSE(fs::exists(home / "Documents/report.pdf"));
    EXPECT_EQ(selected(), (Names{"report.pdf"}));
    EXPECT_EQ(files.alerts,
              (Names{"\u201Chttps://e.org/x.pdf\u201D is not a local file; only local "
                     "files can be put here."}));

    // Cut from the icon's menu.
    windows.rightClick(centre("a.txt"));
    choose("Cut");
    EXPECT_EQ(clipboard.held->mode, TransferMode::move);
    // The two plans are the pastes above. A cut only fills the clipboard and starts no transfer
    // until it is pasted.
    EXPECT_EQ(transfers.plans.size(), 2u);
}

// Middle-clicks on the empty desktop, and right-clicks there when the user says so, go to the
// window manager, whose menu opens; clicks on icons stay ours.
TEST_F(IconLayerMenuTest, ClicksOnTheEmptyDesktopCanGoToTheWindowManager) {
    for (const bool right : {false, true}) {
        // The setting is stored before the restart, so that the new layer starts with it.
        defaults.set(kRightClickToWindowManagerKey, Value(right));
        layer.reset();
        start();
        auto* window = windows.live[0];
        // The last argument is the mouse button, 2 for the middle one. Of these two clicks only
        // the one on empty space may be passed on, so the count is 1.
        windows.press({1000, 600}, 1, false, false, 2);
        windows.press(centre("a.txt"), 1, false, false, 2);
        EXPECT_EQ(window->passed, 1);
        windows.rightClick({1000, 600});
        EXPECT_EQ(window->passed, right ? 2 : 1);
        EXPECT_EQ(window->menu.empty(), right);
        // Cleared, so that the menu checked next can only be the one the icon opened.
        window->menu.clear();
        windows.rightClick(centre("a.txt"));
        EXPECT_EQ(menuTitles().front(), "Open");
        EXPECT_EQ(window->passed, right ? 2 : 1);
    }
}

TEST_F(IconLayerMenuTest, RenameKeepsThePlaceAndRefusedNamesChangeNothing) {
    start();
    windows.press(centre("b.txt"));
    windows.release(centre("b.txt"));
    const Point place = centre("b.txt");
    windows.key(LayerKey::rename);
    auto* window = windows.live[0];
    EXPECT_EQ(window->editing, "b");  // the name without its extension

    struct Refused {
        std::string name;
        const char* why;
    } refused[] = {
        {"", "A name can't be empty."},
        {"a/b.txt", "A name can't contain \u201C/\u201D."},
        {"a.txt", "\u201Ca.txt\u201D is already taken. Choose another name."},
        {std::string(300, 'n'),
         "The name is too long: a name takes at most 255 bytes, this one has 300."},
    };
    for (const Refused& r : refused) {
        files.alerts.clear();
        // A refused name ends the editing, so each pass has to start it again.
        windows.key(LayerKey::rename);
        window->finishEdit(r.name);
        // The first line of the alert is the same for each refusal and the second gives the
        // reason. The loop also checks that both files are left as they were.
        EXPECT_EQ(files.alerts,
                  (Names{"\u201Cb.txt\u201D was not renamed.\n" + std::string(r.why)}));
        EXPECT_TRUE(fs::exists(desktop / "b.txt"));
        EXPECT_EQ(test::readAll(desktop / "a.txt"), "x");
    }
    // Escape: nothing.
    windows.key(LayerKey::rename);
    // An empty optional means the edit was given up, unlike the empty string above, which is a
    // name and is refused.
    window->finishEdit(std::nullopt);
    EXPECT_TRUE(fs::exists(desktop / "b.txt"));

    files.alerts.clear();
    windows.rightClick(centre("b.txt"));
    choose("Rename\u2026");
    window->finishEdit("budget.txt");
    EXPECT_TRUE(files.alerts.empty());
    EXPECT_FALSE(fs::exists(desktop / "b.txt"));
    EXPECT_EQ(test::readAll(desktop / "budget.txt"), "x");
    // The new name takes over the old one's cell. Handled as one file gone and another arrived,
    // the icon could land elsewhere and lose its selection.
    EXPECT_EQ(centre("budget.txt"), place);
    EXPECT_EQ(selected(), (Names{"budget.txt"}));
    clock.advance(1);
    EXPECT_EQ(loadIconPlaces(places, {}).at("budget.txt"), place);
}

TEST_F(IconLayerMenuTest, TrashedFilesComeBackToTheirCellsByUndoOrControlZ) {
    // The fake now really moves files into a .trash folder on the Desktop, so icons vanish and
    // return as the disk changes.
    files.realTrash = true;
    start();
    // Off the first cells, so that coming back by chance is ruled out.
    for (const char* name : {"a.txt", "c.txt"}) {
        windows.press(centre(name));
        windows.move({centre(name).x + 400, centre(name).y + 200});
        windows.release({centre(name).x + 400, centre(name).y + 200});
    }
    const Point a = centre("a.txt"), c = centre("c.txt");
    windows.key(LayerKey::selectAll);
    windows.press(centre("b.txt"), 1, true);  // Control: b leaves the selection
    windows.release(centre("b.txt"));
    windows.key(LayerKey::remove);
    EXPECT_EQ(files.notices, (Names{"2 items were moved to the trash."}));
    EXPECT_FALSE(layer->arrangement().indexOf("a.txt"));
    // If a returning file simply took the first free cell, this newcomer would shift it, and the
    // checks on a and c below would fail.
    home.write("Desktop/new.txt", "x");  // takes a free cell meanwhile
    layer->refresh();

    windows.key(LayerKey::undo);
    EXPECT_EQ(files.restored, (std::vector<fs::path>{desktop / "a.txt", desktop / "c.txt"}));
    EXPECT_EQ(centre("a.txt"), a);
    EXPECT_EQ(centre("c.txt"), c);
    EXPECT_EQ(selected(), (Names{"a.txt", "c.txt"}));
    // Once only; the toast's Undo after it does nothing more.
    files.undo();
    EXPECT_EQ(files.restored.size(), 2u);

    windows.rightClick(centre("b.txt"));
    choose("Move to Trash");
    EXPECT_EQ(files.notices.back(), "\u201Cb.txt\u201D was moved to the trash.");
    // With the trashed file gone, the undo has nothing to bring back and has to say so.
    fs::remove(desktop / ".trash/b.txt");  // emptied meanwhile
    files.restored.clear();
    files.undo();
    ASSERT_EQ(files.alerts.size(), 1u);
    // A result of 0 means the alert starts with these words; what follows them is left open.
    EXPECT_EQ(files.alerts[0].rfind("\u201Cb.txt\u201D could not be put back.", 0), 0u);
}

TEST_F(IconLayerMenuTest, ShiftDeleteAsksThenDeletesForGood) {
    fs::create_directories(desktop / "old/inner");
    start();
    windows.key(LayerKey::selectAll);
    // Control takes a.txt out of the selection, which leaves b.txt, c.txt and the folder: the
    // three items in the question.
    windows.press(centre("a.txt"), 1, true);
    windows.release(centre("a.txt"));
    windows.key(LayerKey::remove, false, true);
    EXPECT_EQ(files.questions, (Names{"Delete 3 items for good?"}));
    EXPECT_TRUE(fs::exists(desktop / "old/inner"));  // not agreed: nothing gone
    // Until now the fake answered no. Asked again and agreed, the folder goes with all it holds,
    // past the trash, so nothing is recorded as trashed.
    files.agree = true;
    windows.key(LayerKey::remove, false, true);
    EXPECT_FALSE(fs::exists(desktop / "old"));
    EXPECT_FALSE(fs::exists(desktop / "b.txt"));
    EXPECT_TRUE(fs::exists(desktop / "a.txt"));
    EXPECT_TRUE(files.trashed.empty());
    EXPECT_EQ(windows.drawnNames(), (Names{"a.txt"}));
}

TEST_F(IconLayerMenuTest, ANewDocumentIsACopyOfItsTemplateReadyToBeNamed) {
    home.write("Templates/Letter.odt", "letter");
    start();
    // The second round finds Letter.odt taken, so the same template gives "Letter (copy).odt" and
    // the first document is not written over.
    for (const char* made : {"Letter.odt", "Letter (copy).odt"}) {
        windows.rightClick({1000, 600});
        choose("Letter");
        EXPECT_EQ(test::readAll(desktop / made), "letter");
        EXPECT_EQ(selected(), (Names{made}));
        // The editor opens at once on the new icon and offers the name without its extension.
        EXPECT_EQ(windows.live[0]->editing,
                  made == std::string("Letter.odt") ? "Letter" : "Letter (copy)");
    }
    EXPECT_EQ(test::readAll(home / "Templates/Letter.odt"), "letter");
}

// The Trash icon: one more icon on the grid, the trash rather than a file of the folder.
class TrashIconTest : public IconLayerMenuTest {
  protected:
    // The icon is switched on after the start, and a test that begins a second run calls this
    // again.
    void showTrash() {
        start();
        layer->showTrash(true);
    }
    const DrawnIcon* drawnTrash() const {
        // Found by its drawn title, while the arrangement and the model know it by kTrashName. The
        // pointer leads into the current picture, so tests ask again after each change.
        for (const DrawnIcon& icon : windows.live[0]->picture.icons)
            if (icon.name == "Trash") return &icon;
        return nullptr;
    }
};

TEST_F(TrashIconTest, ShowsWhenAskedFollowsTheTrashAndIsNoFileToActOn) {
    start();
    EXPECT_EQ(windows.drawnNames(), (Names{"a.txt", "b.txt", "c.txt"}));
    layer->showTrash(true);
    EXPECT_EQ(windows.drawnNames(), (Names{"a.txt", "b.txt", "c.txt", "Trash"}));
    ASSERT_TRUE(drawnTrash());
    EXPECT_EQ(drawnTrash()->themed, "user-trash");
    trash.holding = true;
    // Tells the layer that the trash has changed; the drawn icon then has to follow without a new
    // listing of the folder.
    trash.tell();
    EXPECT_EQ(drawnTrash()->themed, "user-trash-full");
    // The model knows it as what it is: no file, no age.
    const DesktopIcon* known = model.find(kTrashName);
    ASSERT_TRUE(known);
    EXPECT_EQ(known->kind, EntryKind::trash);
    EXPECT_TRUE(known->path.empty());

    // Everything selected: the files are acted on, never the trash itself.
    windows.key(LayerKey::selectAll);
    EXPECT_EQ(model.selectedNames(), (Names{"a.txt", "b.txt", "c.txt"}));
    windows.key(LayerKey::copy);
    ASSERT_TRUE(clipboard.held);
    EXPECT_EQ(clipboard.held->uris.size(), 3u);
    windows.key(LayerKey::remove);
    EXPECT_EQ(files.trashed,
              (std::vector<fs::path>{desktop / "a.txt", desktop / "b.txt", desktop / "c.txt"}));
    // Selecting everything and pressing delete trashed three files, and the Trash icon must still
    // be there.
    EXPECT_TRUE(layer->arrangement().indexOf(kTrashName));
    // Alone, it is not renamed, moved to the trash or carried out.
    windows.press(centre(kTrashName));
    windows.release(centre(kTrashName));
    windows.key(LayerKey::rename);
    EXPECT_TRUE(windows.live[0]->editing.empty());
    windows.key(LayerKey::remove);
    // Still the three from before, so the key did nothing with only the Trash icon selected.
    EXPECT_EQ(files.trashed.size(), 3u);
    const Point from = centre(kTrashName), to{from.x + 3 * kCellWidth, from.y};
    windows.press(from);
    windows.move({from.x + 50, from.y});
    windows.move(to);
    windows.release(to);
    // It can be moved on the grid like other icons, but the drag carries no file that another
    // program could take.
    EXPECT_TRUE(windows.live[0]->carried.empty());
    EXPECT_NEAR(centre(kTrashName).x, to.x, 1e-9);
    EXPECT_TRUE(files.alerts.empty());

    layer->showTrash(false);
    EXPECT_FALSE(layer->arrangement().indexOf(kTrashName));
}

TEST_F(TrashIconTest, OpensTakesDropsWithTheUsualUndoAndEmptiesAfterAsking) {
    files.realTrash = true;
    showTrash();
    windows.press(centre(kTrashName), 2);
    EXPECT_EQ(trash.opened, 1);
    EXPECT_TRUE(files.opened.empty());

    // An icon dragged onto it: marked as where it goes, then trashed, with an undo.
    const Point from = centre("a.txt"), to = centre(kTrashName);
    windows.press(from);
    windows.move({from.x + 20, from.y});
    windows.move(to);
    ASSERT_TRUE(drawnTrash());
    EXPECT_TRUE(drawnTrash()->dropTarget);
    windows.release(to);
    EXPECT_FALSE(fs::exists(desktop / "a.txt"));
    EXPECT_EQ(files.notices, (Names{"\u201Ca.txt\u201D was moved to the trash."}));
    files.undo();
    EXPECT_TRUE(fs::exists(desktop / "a.txt"));
    // The undo has to bring back the icon's cell as well as the file; from was read before the
    // drag began.
    EXPECT_EQ(centre("a.txt"), from);

    // Files from another program too; a web address among them is refused in words.
    const fs::path outside = home.write("elsewhere/report.pdf", "x");
    windows.drop({centre(kTrashName), {outside}, {"https://x.org/a"}, false, false, {}});
    EXPECT_FALSE(fs::exists(outside));
    ASSERT_EQ(files.alerts.size(), 1u);
    EXPECT_NE(files.alerts[0].find("https://x.org/a"), std::string::npos);
    // Undo also covers a file that never was on the Desktop: it returns to the folder it was
    // dragged from.
    windows.key(LayerKey::undo);
    EXPECT_TRUE(fs::exists(outside));

    // Its menu: Empty Trash only while it holds anything, and only once the user agrees.
    windows.rightClick(centre(kTrashName));
    EXPECT_EQ(menuTitles(), (Names{"Open", "", "Empty Trash"}));
    // The trash is still empty here, so the item is shown but can't be chosen.
    EXPECT_FALSE(itemTitled(windows.withMenu()->menu, "Empty Trash")->enabled);
    trash.holding = true;
    // The first round refuses and the second agrees, which gives two questions but only one
    // emptying.
    for (const bool agree : {false, true}) {
        files.agree = agree;
        windows.rightClick(centre(kTrashName));
        choose("Empty Trash");
    }
    EXPECT_EQ(files.questions.size(), 2u);
    EXPECT_EQ(trash.emptied, 1);
    windows.rightClick(centre(kTrashName));
    choose("Open");
    EXPECT_EQ(trash.opened, 2);
}

TEST_F(TrashIconTest, KeepsItsPlaceAcrossRunsAndComesFirstWhenArranged) {
    showTrash();
    const Point to{1000, 500};
    windows.press(centre(kTrashName));
    windows.move({centre(kTrashName).x + 50, centre(kTrashName).y});
    windows.move(to);
    windows.release(to);
    // The place is read after the drop, because the snap may have moved the icon off the exact
    // point.
    const Point kept = centre(kTrashName);
    clock.advance(1);
    EXPECT_EQ(loadIconPlaces(places, {}).at(kTrashName), kept);
    layer.reset();
    showTrash();
    EXPECT_EQ(centre(kTrashName), kept);

    const Point first = centre("a.txt");
    windows.rightClick({1300, 800});
    choose("By Name");
    // Arranging by name gives the Trash the cell that a.txt held before, ahead of the files
    // whatever their names.
    EXPECT_EQ(centre(kTrashName), first);
}

}  // namespace
}  // namespace nivora
