/*
 * Runs a DesktopShell over fake windows, watcher and recent list but a real temporary Desktop
 * folder, and checks that the model handed to it follows. Most tests change files on disk,
 * announce it with folders.change(), and then run the test clock so that the pending work is done.
 * Expectations are read from the model and, for places, from the layer's own arrangement too, so
 * that the two must agree. Two tests do without the shell: one pairs the model with IconAges on
 * separate clocks, the other feeds lists straight into show().
 */
#include "desktop/icon_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/desktop_shell.hpp"
#include "support/desktop_doubles.hpp"
#include "support/fake_icon_layer.hpp"
#include "support/file_times.hpp"
#include "support/log_records.hpp"
#include "support/temp_dir.hpp"
#include "support/test_platform.hpp"
#include "support/tricky_names.hpp"

// The icon model as the icon layer keeps it: what it holds, what moves it, the ages measured on a
// worker, and a Desktop folder that goes away or a layer that is off.
namespace nivora {
namespace {

namespace fs = std::filesystem;
using std::chrono::hours;
using Names = std::vector<std::string>;

// The order of the members matters: they are destroyed last to first, so the shell goes while the
// model, the ports and the fakes it was built with still exist. Keep the shell at the end.
class IconModelTest : public ::testing::Test {
  protected:
    // Makes the files and hooks in the counter but starts no shell, so a test can still alter the
    // folder, file times, recent entries or settings before it calls start().
    IconModelTest() {
        test.paths = test::homePaths(home);
        for (const char* name : {"a.txt", "b.txt"}) home.write("Desktop/" + std::string(name), "x");
        model.observe([this] { ++changes; });
    }
    // The second on the clock lets the first listing and the measuring of ages finish, so a test
    // sees a filled model on return.
    DesktopShell& start() {
        shell = std::make_unique<DesktopShell>(test.platform(), ports, model);
        shell->showIcons();
        test.clock.advance(1);
        return *shell;
    }
    Names names() const {
        Names out;
        for (const DesktopIcon& icon : model.icons()) out.push_back(icon.name);
        return out;
    }
    // Reads the place from the layer, not from the model, so comparing the two means something.
    // The name must be on show and the layer on, as neither is checked here.
    Point layerCentre(const std::string& name) const {
        const IconArrangement& icons = shell->layer()->arrangement();
        return icons.icons().at(*icons.indexOf(name)).centre;
    }
    fs::path desktop() const { return test.paths.desktop; }

    test::TempDir home;
    test::TestPlatform test;
    test::FakeIconLayerWindows windows;
    test::FakeFileActions files;
    test::FakeFolderWatcher folders;
    test::FakeRecentFiles recent;
    test::FakeFileClipboard clipboard;
    test::FakeFileTransfer transfers;
    test::FakeProgressWindows progress;
    test::FakeTrashCan trash;
    DesktopPorts ports{windows, files, folders, recent, clipboard, transfers, progress, trash};
    IconModel model;
    // Starting the shell may raise this as well, so tests compare it with a value taken after
    // start().
    int changes = 0;
    std::unique_ptr<DesktopShell> shell;
};

TEST_F(IconModelTest, HoldsTheLayersIconsWithTheirPathsAndFrames) {
    start();
    EXPECT_EQ(names(), (Names{"a.txt", "b.txt"}));
    EXPECT_EQ(model.iconSize(), 64);
    EXPECT_EQ(model.folder(), DesktopFolder::readable);
    for (const DesktopIcon& icon : model.icons()) {
        EXPECT_EQ(icon.path, desktop() / icon.name);
        EXPECT_EQ(icon.centre(), layerCentre(icon.name));
        EXPECT_EQ(icon.frame.width, 64);
        EXPECT_EQ(icon.frame.height, 64);
        EXPECT_FALSE(icon.selected);
    }
    EXPECT_EQ(folders.watched, std::vector<fs::path>{desktop()}) << "watched once";
}

TEST_F(IconModelTest, NamesArriveUnchanged) {
    // The fixture's own two files go first, leaving just the tricky names.
    fs::remove_all(desktop());
    fs::create_directory(desktop());
    // An empty name or one with a slash cannot be a single file, and the leading dot rules out "."
    // and ".." along with other dot names.
    for (const auto& name : test::trickyNames)
        if (!name.empty() && name.front() != '.' && name.find('/') == std::string::npos)
            home.write("Desktop/" + name, "x");
    start();
    for (const DesktopIcon& icon : model.icons()) EXPECT_EQ(icon.path.filename(), icon.name);
    // The loop above would pass on an empty list, so at least one icon is demanded.
    EXPECT_FALSE(model.icons().empty());
}

TEST_F(IconModelTest, EveryChangeOfTheLayerReachesTheObservers) {
    start();
    const int before = changes;
    // A press and release at one point is a click. Only growth of the counter is asked for, so the
    // two halves may each notify.
    windows.press(layerCentre("b.txt"));
    windows.release(layerCentre("b.txt"));
    EXPECT_GT(changes, before) << "a selection is a change";
    EXPECT_EQ(model.selectedNames(), Names{"b.txt"});
    EXPECT_EQ(model.selectedPaths(), std::vector<fs::path>{desktop() / "b.txt"});

    home.write("Desktop/c.txt", "x");
    folders.change();
    // Runs what is due without moving time on, so a listing that waited for a timer would fail
    // here.
    test.clock.runPending();
    EXPECT_EQ(names(), (Names{"a.txt", "b.txt", "c.txt"})) << "at once, with no query between";
}

TEST_F(IconModelTest, MovesAreDirectCallsThatShowAtOnce) {
    start();
    const int before = changes;
    const Point to{700, 400};
    // Two entries in one call give one notification, and the unknown name is passed over without
    // adding an icon.
    model.move({{"a.txt", to}, {"not there", {1, 1}}});
    EXPECT_EQ(changes, before + 1);
    EXPECT_EQ(model.find("a.txt")->centre(), to);
    EXPECT_EQ(layerCentre("a.txt"), to);
    EXPECT_FALSE(model.find("not there"));
}

TEST_F(IconModelTest, AgesComeFromTheFolderAndTheRecentListOnAWorker) {
    const auto now = test.clock.now();
    test::setModified(desktop() / "a.txt", now - hours(24 * 20));
    test::setModified(desktop() / "b.txt", now - hours(24 * 20));
    // Both files were modified 20 days ago, but this one was used 2 days ago, and the later time
    // wins: its age is 2, not 20.
    recent.entries[(desktop() / "b.txt").string()] = now - hours(24 * 2);
    start();
    // A missing age becomes -1 and fails the check. The tolerance of 1e-6 days is under 0.1 s,
    // less than the second start() advances, so the age must be taken as of the start.
    EXPECT_NEAR(model.find("a.txt")->age.value_or(-1), 20, 1e-6);
    EXPECT_NEAR(model.find("b.txt")->age.value_or(-1), 2, 1e-6);
    EXPECT_EQ(recent.reads, 1);
}

// The trash has no age, so snow never buries it and a tidy never takes it.
TEST_F(IconModelTest, TheTrashIconHasNoAgeAndIsNoSelectedFile) {
    const auto now = test.clock.now();
    test::setModified(desktop() / "a.txt", now - hours(24 * 20));
    start().layer()->showTrash(true);
    test.clock.advance(86400 + 1);  // the daily look too
    const DesktopIcon* trashed = model.find(kTrashName);
    ASSERT_TRUE(trashed);
    EXPECT_EQ(trashed->age, std::nullopt);
    // 20 days plus the one that passed; 1e-3 days is about 86 s, which absorbs the odd seconds.
    EXPECT_NEAR(model.find("a.txt")->age.value_or(-1), 21, 1e-3);
    windows.key(LayerKey::selectAll);
    EXPECT_EQ(model.selectedNames(), (Names{"a.txt", "b.txt"}));
    EXPECT_EQ(model.selectedPaths(),
              (std::vector<fs::path>{desktop() / "a.txt", desktop() / "b.txt"}));
}

TEST_F(IconModelTest, AgesAreMeasuredWhenTheEntriesChangeAndOnceADay) {
    start();
    ASSERT_EQ(recent.reads, 1);
    windows.press(layerCentre("a.txt"));
    windows.release(layerCentre("a.txt"));
    model.move({{"a.txt", {700, 400}}});
    test.clock.advance(60);
    EXPECT_EQ(recent.reads, 1) << "a selection or a move leaves the entries as they were";

    home.write("Desktop/c.txt", "x");
    folders.change();
    test.clock.advance(1);
    EXPECT_EQ(recent.reads, 2);
    EXPECT_TRUE(model.find("c.txt")->age);

    // No folder change is announced, so only the daily measuring can notice the new time. The file
    // is then nearly 4 days old, while its earlier age was far below 3.
    test::setModified(desktop() / "a.txt", test.clock.now() - hours(24 * 3));
    test.clock.advance(24 * 3600);
    EXPECT_EQ(recent.reads, 3);
    EXPECT_GT(*model.find("a.txt")->age, 3);
}

TEST(IconAgesThreads, AgesArriveOnTheMainLoop) {
    VirtualClock main, queues;  // two clocks: what runs where shows
    test::FakeRecentFiles recent;
    IconModel model;
    IconAges ages(model, main, queues, recent);
    // Nothing calls the IconAges directly: publishing the icon is enough to set the measuring
    // going.
    model.publish({{"a", "/nowhere/a", {0, 0, 64, 64}, false, std::nullopt}}, 64);
    // Only the worker's clock runs here, so the recent list has been read but the age is not in
    // the model until the main clock runs.
    queues.advance(1);
    EXPECT_EQ(recent.reads, 1);
    EXPECT_FALSE(model.icons()[0].age);
    main.runPending();
    EXPECT_TRUE(model.icons()[0].age);
}

// What the layer shows again keeps each entry's path and age, whatever came, went or moved
// before it in the list; the same names in another folder are other files.
TEST(IconModelShow, KeepsWhatIsKnownOfANameInTheSameFolderOnly) {
    IconModel model;
    // Passes names and frames only; paths and ages have to come from the model itself.
    auto show = [&](const fs::path& folder, const Names& names) {
        std::vector<ShownIcon> shown;
        for (const std::string& name : names) shown.push_back({name, {0, 0, 64, 64}, false});
        model.show(folder, shown, 64);
    };
    Names many;
    for (int i = 0; i < 30; ++i) many.push_back("file " + std::to_string(100 + i));
    show("/home/u/Desktop", many);
    std::vector<std::pair<fs::path, double>> ages;
    // Each age equals the entry's index, from 0 for "file 100" to 29 for "file 129", so an age
    // that lands on a neighbour shows up as a wrong number.
    for (std::size_t i = 0; i < many.size(); ++i)
        ages.emplace_back(fs::path("/home/u/Desktop") / many[i], double(i));
    model.setAges(ages);
    // The cases shift the list in different ways: "file 100" moves from index 0 to 1 and keeps age
    // 0, "file 120" moves up to index 0 and keeps 20, and "file 129" jumps to the front and keeps
    // 29.
    struct Case {
        const char* what;
        Names names;
    } cases[] = {
        {"one came first",
         [&] {
             Names n{"file 000"};
             n.insert(n.end(), many.begin(), many.end());
             return n;
         }()},
        {"twenty went", Names(many.begin() + 20, many.end())},
        {"the last moved first",
         [&] {
             Names n{many.back()};
             n.insert(n.end(), many.begin(), many.end() - 1);
             return n;
         }()},
    };
    for (const Case& c : cases) {
        // Restores the full list and its ages, since the case before may have dropped entries.
        show("/home/u/Desktop", many);
        model.setAges(ages);
        show("/home/u/Desktop", c.names);
        ASSERT_EQ(model.icons().size(), c.names.size()) << c.what;
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const DesktopIcon& icon = model.icons()[i];
            EXPECT_EQ(icon.name, c.names[i]) << c.what;
            EXPECT_EQ(icon.path, fs::path("/home/u/Desktop") / c.names[i]) << c.what;
            const auto it = std::find(many.begin(), many.end(), icon.name);
            // Only "file 000" is new to the model, so it alone must have no age.
            if (it == many.end())
                EXPECT_FALSE(icon.age) << c.what << ": " << icon.name;
            else
                EXPECT_EQ(icon.age, double(it - many.begin())) << c.what << ": " << icon.name;
        }
    }
    show("/home/u/Other Desktop", many);
    EXPECT_EQ(model.icons().front().path, "/home/u/Other Desktop/file 100");
    EXPECT_FALSE(model.icons().front().age) << "another file of the same name";
}

TEST_F(IconModelTest, ADesktopFolderThatGoesEmptiesTheModelAndNothingMoves) {
    start();
    const Point a = layerCentre("a.txt");
    // The second round starts from what the first put back, so it also shows that the layer
    // recovers more than once.
    for (const bool replacedByFile : {false, true}) {
        SCOPED_TRACE(replacedByFile ? "replaced by a file" : "removed");
        fs::rename(desktop(), home / "away");
        if (replacedByFile) home.write("Desktop", "not a folder");
        folders.change();
        test.clock.runPending();
        EXPECT_TRUE(model.icons().empty());
        EXPECT_EQ(model.folder(), DesktopFolder::unreadable);

        // Does nothing in the first round, where the path is already free; in the second it
        // deletes the plain file so that the folder can be renamed back.
        fs::remove(desktop());
        fs::rename(home / "away", desktop());
        // Nothing can watch a folder that is not there: the layer looks again every 2 s.
        test.clock.advance(2);
        EXPECT_EQ(model.folder(), DesktopFolder::readable);
        EXPECT_EQ(names(), (Names{"a.txt", "b.txt"}));
        EXPECT_EQ(layerCentre("a.txt"), a) << "back in its place";
    }
}

// The folder comes back just as the layer watches it again, before any change could be seen:
// the layer lists it after watching, so the entries show all the same.
TEST_F(IconModelTest, AFolderThatComesBackAsItIsWatchedIsListed) {
    start();
    fs::rename(desktop(), home / "away");
    folders.change();
    test.clock.runPending();
    ASSERT_TRUE(model.icons().empty());
    folders.whileWatching = [&] {
        // The check keeps a further call from renaming a folder that has already moved, which
        // would throw.
        if (!fs::exists(desktop())) fs::rename(home / "away", desktop());
    };
    test.clock.advance(2);
    EXPECT_EQ(model.folder(), DesktopFolder::readable);
    EXPECT_EQ(names(), (Names{"a.txt", "b.txt"}));
}

TEST_F(IconModelTest, WithTheLayerOffTheModelIsEmptyAndSaysWhyOnce) {
    test.defaults.set(kIconLayerKey, false);
    // Set up before start() so that the message written while starting is caught.
    test::LogRecords log;
    start();
    EXPECT_FALSE(shell->layer());
    EXPECT_EQ(windows.created, 0);
    EXPECT_TRUE(model.icons().empty());
    // Neither a move nor a full day may fill the model or log the reason again.
    model.move({{"a.txt", {1, 1}}});
    test.clock.advance(24 * 3600);
    EXPECT_TRUE(model.icons().empty());
    EXPECT_EQ(log.count(LogLevel::info, "desktop"), 1);
    EXPECT_TRUE(log.carries(LogLevel::info, kIconLayerKey));
}

// Turned off and on while running: the windows go and come back, the places are kept, the
// setting is stored, and whoever hooks into the layer hears of each.
TEST_F(IconModelTest, TheLayerTurnedOffAndOnAgainWhileRunning) {
    start();
    const Point moved{700, 400};
    model.move({{"a.txt", moved}});
    std::vector<bool> heard;
    // The hook is called at once with the present layer, which gives the first true in the list
    // below; off and on add false and true.
    shell->onLayer([&](IconLayer* layer) { heard.push_back(layer != nullptr); });

    shell->setOn(false);
    EXPECT_FALSE(shell->layer());
    EXPECT_TRUE(windows.live.empty());
    EXPECT_TRUE(model.icons().empty());
    EXPECT_EQ(test.defaults.get(kIconLayerKey), Value(false));

    shell->setOn(true);
    test.clock.advance(1);
    ASSERT_TRUE(shell->layer());
    EXPECT_FALSE(windows.live.empty());
    EXPECT_EQ(names(), (Names{"a.txt", "b.txt"}));
    EXPECT_EQ(model.find("a.txt")->centre(), moved) << "its place was written as the layer went";
    EXPECT_EQ(test.defaults.get(kIconLayerKey), Value(true));
    EXPECT_EQ(heard, (std::vector<bool>{true, false, true}));
}

}  // namespace
}  // namespace nivora
