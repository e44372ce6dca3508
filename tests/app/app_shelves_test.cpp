// Shelves in the whole application on test doubles: made around the icons selected in the icon
// layer, edited (the icons inside follow), removed after asking, and handed to every screen's
// page in that screen's coordinates.
#include <gtest/gtest.h>

#include "app/application.hpp"
#include "base/log.hpp"
#include "shelf/shelf_geometry.hpp"
#include "support/desktop_doubles.hpp"
#include "support/fake_icon_layer.hpp"
#include "support/fake_shelf_editor.hpp"
#include "support/page_calls.hpp"
#include "support/recording_panels.hpp"
#include "support/session_doubles.hpp"
#include "support/temp_dir.hpp"
#include "support/test_platform.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

// The two screens meet at x 1440, where the left one ends and the right one begins, so a shelf
// lying across that line belongs to both.
const Screen kLeft{{0, 0, 1440, 900}, {0, 0, 1440, 900}, 1};
const Screen kRight{{1440, 0, 1280, 800}, {1440, 0, 1280, 800}, 1};

// Each test writes the files it needs into home, launches the application, drives it by menu
// commands and fake windows, and then compares three places: the store in memory, the file on disk
// and the calls the pages were given. Screens and stored files have to be set before launch.
class AppShelves : public ::testing::Test {
  protected:
    AppShelves() {
        setLogFile(home / "debug.log");
        platform.paths = test::homePaths(home);
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
            home.write("Desktop/" + std::string(name), "x");
    }
    // The log is let go while home still stands, because this body runs before the members are
    // destroyed.
    ~AppShelves() override { setLogFile({}); }

    // Without the icon layer when no test needs icons: leaving its queue takes seconds.
    Application& launch(bool icons = true) {
        Platform p = platform.platform();
        p.panels = &panels;
        p.tray = &tray;
        // Without the icon ports there is no arrangement to ask, so centre() and select() may be
        // used only after a launch with icons.
        if (icons) p.desktop = &ports;
        p.shelfEditor = &editor;
        app = std::make_unique<Application>(
            p, Options({"nivora", "--skip-welcome", "--theme", "shelves"}));
        app->launch();
        platform.clock.advance(1);  // the layer shows its icons
        return *app;
    }
    // Reads the live arrangement, so a test that wants to know where an icon was must keep the
    // point before moving it. The result of indexOf is dereferenced unchecked: the name must be of
    // an icon the layer holds now.
    Point centre(const std::string& name) {
        const IconArrangement& icons = app->desktop().layer()->arrangement();
        return icons.icons().at(*icons.indexOf(name)).centre;
    }
    void select(const std::vector<std::string>& names) {
        for (const auto& name : names) layerWindows.press(centre(name), 1, true);
        for (const auto& name : names) layerWindows.release(centre(name));
    }
    // Passes no value, so commands that need one are run on the menu directly. The half second
    // gives work that the command leaves to timers its turn before the test looks.
    void run(const std::string& command) {
        app->menu().commands().run(command, std::nullopt);
        platform.clock.advance(0.5);
    }
    // The last shelves the n-th window's page was given, once it is ready.
    nlohmann::json pageShelves(std::size_t n) {
        // The window must still exist, and at() throws when fewer windows were made. The recorded
        // calls pile up, so the loop goes through all of them and keeps the last match. If there
        // was none, the result is a null json, whose size() is 0 just like that of an empty array;
        // only a comparison with json::array() tells the two apart.
        test::FakeDesktopWindow* window = platform.windows.made.at(n);
        window->web->post("ready");
        nlohmann::json last;
        for (const auto& script : window->web->evaluated)
            if (auto call = test::parsePageCall(script); call && call->function == "__setShelves")
                last = call->arguments[0];
        return last;
    }
    fs::path file() const { return home / "support/shelves.json"; }

    test::TempDir home;
    test::TestPlatform platform;
    test::FakeIconLayerWindows layerWindows;
    test::FakeFileActions files;
    test::FakeFolderWatcher folders;
    test::FakeRecentFiles recent;
    test::FakeFileClipboard clipboard;
    test::FakeFileTransfer transfers;
    test::FakeProgressWindows progress;
    test::FakeTrashCan trash;
    // Built from the doubles above, so it has to be declared after them; launch() passes on its
    // address.
    DesktopPorts ports{layerWindows, files, folders, recent, clipboard, transfers, progress, trash};
    test::RecordingPanels panels;
    test::RecordingTray tray;
    test::FakeShelfEditWindows editor;
    // Declared last and so destroyed first, while the doubles it was handed are still alive.
    std::unique_ptr<Application> app;
};

TEST_F(AppShelves, AShelfIsMadeAroundTheSelectedIconsAndReachesThePage) {
    launch();
    select({"a.txt", "b.txt"});
    run("make-shelf");
    ASSERT_EQ(app->shelves().store().shelves.size(), 1u);
    const Shelf& made = app->shelves().store().shelves[0];
    // The id is taken over from the shelf itself, so the comparison is about the frame and the
    // name.
    const auto expected = shelfAround({centre("a.txt"), centre("b.txt")}, 64, made.id, "Shelf 1");
    EXPECT_EQ(made, expected);
    // A second store built on the same path reads what reached the disk, independently of the one
    // the application holds.
    EXPECT_EQ(ShelfStore(file()).shelves, app->shelves().store().shelves) << "saved";
    const auto shelves = pageShelves(0);
    ASSERT_EQ(shelves.size(), 1u);
    EXPECT_EQ(shelves[0]["name"], "Shelf 1");
    EXPECT_EQ(shelves[0]["x"], made.frame.x);
}

// Not of the shelves, but of the whole program with icons: the Trash icon's setting reaches
// the layer, and each layer made again when the icons are turned off and on.
TEST_F(AppShelves, TheTrashSettingShowsTheTrashIconOnEveryLayer) {
    launch();
    // Asks for the drawn names afresh at each call, so the same check serves the layer before and
    // after it is replaced.
    const auto shows = [&] {
        const auto names = layerWindows.drawnNames();
        return std::find(names.begin(), names.end(), "Trash") != names.end();
    };
    EXPECT_FALSE(shows());
    // Run on the menu directly because the setting's key must go along as the value. The clock
    // isn't advanced either, so the icon has to appear at once.
    app->menu().commands().run("toggle", Value("desktopTrash"));
    EXPECT_TRUE(shows());
    run("toggle-desktop-icons");
    run("toggle-desktop-icons");
    EXPECT_TRUE(shows());
    app->menu().commands().run("toggle", Value("desktopTrash"));
    EXPECT_FALSE(shows());
}

TEST_F(AppShelves, TheHotKeysCommandWithNothingSelectedExplainsHowToSelect) {
    launch();
    run("make-shelf");
    EXPECT_TRUE(app->shelves().store().shelves.empty());
    ASSERT_EQ(panels.alerts.size(), 1u);
    EXPECT_EQ(panels.alerts[0].message, "Select some icons first");
    // A refused command must not save: home starts without the file, and an empty list written
    // here would create it.
    EXPECT_FALSE(fs::exists(file()));
    panels.answer("OK");
}

TEST_F(AppShelves, RemovingAllShelvesAsksFirst) {
    launch();
    select({"c.txt"});
    run("make-shelf");
    select({"d.txt"});
    run("make-shelf");
    ASSERT_EQ(app->shelves().store().shelves.size(), 2u);
    EXPECT_EQ(app->shelves().store().shelves[1].name, "Shelf 2");
    // The exact text is kept, so that after Cancel the file can be compared byte for byte and not
    // only by its number of shelves.
    const std::string saved = test::readAll(file());
    run("remove-shelves");
    ASSERT_FALSE(panels.alerts.empty());
    EXPECT_EQ(panels.alerts.back().message, "Remove all shelves?");
    panels.answer("Cancel");
    EXPECT_EQ(app->shelves().store().shelves.size(), 2u);
    EXPECT_EQ(test::readAll(file()), saved);
    run("remove-shelves");
    panels.answer("Remove");
    EXPECT_TRUE(app->shelves().store().shelves.empty());
    // Removing leaves a file with an empty list, not a missing file.
    EXPECT_EQ(test::readAll(file()), "[]");
    // The page must be told of the empty list. Had it never been given any shelves, the result
    // would be null, which does not equal an empty array.
    EXPECT_EQ(pageShelves(0), nlohmann::json::array());
}

TEST_F(AppShelves, DraggingAShelfMovesItsIconsAndEscapeEndsEditing) {
    launch();
    select({"a.txt", "b.txt"});
    run("make-shelf");
    // Taken before the drag, since centre() would give the new places afterwards. The shelf below
    // is copied for the same reason.
    const Point a = centre("a.txt"), b = centre("b.txt"), c = centre("c.txt");
    const Shelf before = app->shelves().store().shelves[0];
    run("edit-shelves");
    ASSERT_EQ(editor.live.size(), 1u);
    EXPECT_EQ(tray.find({"Done editing shelves"}) != nullptr, true);
    auto* window = editor.live[0];
    EXPECT_GE(window->focuses, 1);
    const Rect was = before.frame;
    // Both ends lie 20 points further in than the old and the new corner, so the shelf should move
    // by the difference of the two points, 300 across and 200 down, and not jump its corner to the
    // pointer.
    window->dragFrom({was.x + 20, was.y + 20}, {was.x + 320, was.y + 220});
    platform.clock.advance(2);
    const Shelf after = app->shelves().store().shelves[0];
    EXPECT_EQ(after.frame.x, was.x + 300);
    EXPECT_EQ(after.frame.y, was.y + 200);
    EXPECT_EQ(ShelfStore(file()).shelves[0], after);
    EXPECT_EQ(centre("a.txt"), (Point{a.x + 300, a.y + 200}));
    EXPECT_EQ(centre("b.txt"), (Point{b.x + 300, b.y + 200}));
    EXPECT_EQ(centre("c.txt"), c) << "not on the shelf";
    window->key(EditKey::escape);
    // Pending work is run before looking, so a window that closes only after its key handler has
    // returned counts as closed too.
    platform.clock.runPending();
    EXPECT_TRUE(editor.live.empty());
    EXPECT_EQ(tray.find({"Edit shelves…"}) != nullptr, true);
}

TEST_F(AppShelves, ADoubleClickRenamesTheShelf) {
    launch();
    select({"a.txt"});
    run("make-shelf");
    const Rect s = app->shelves().store().shelves[0].frame;
    run("edit-shelves");
    auto* window = editor.live[0];
    // The second click comes as two presses, one with the plain count and one with count 2, and a
    // single release. The extra press must not begin a drag, which the last check on the frame
    // would show.
    window->press({s.x + 10, s.y + 10});
    window->release({s.x + 10, s.y + 10});
    window->press({s.x + 10, s.y + 10});
    window->press({s.x + 10, s.y + 10}, 2);
    window->release({s.x + 10, s.y + 10});
    EXPECT_EQ(window->askedName, "Shelf 1");
    window->type("\t“Quotes” and \\ more that goes on and on past the end ");
    // The tab in front is gone and the rest is cut inside "goes", after 28 characters. In UTF-8
    // these are 32 bytes, as each curly quote takes three.
    EXPECT_EQ(app->shelves().store().shelves[0].name, "“Quotes” and \\ more that goe");
    EXPECT_EQ(ShelfStore(file()).shelves[0].name, app->shelves().store().shelves[0].name);
    EXPECT_EQ(app->shelves().store().shelves[0].frame, s) << "a double click moves nothing";
}

TEST_F(AppShelves, EveryScreenGetsTheShelvesOnItInItsOwnCoordinates) {
    platform.screens.screens = {kLeft, kRight};
    // "Wide" spans x 1400 to 1600 and so crosses the edge at 1440; "Left" ends at 160 and touches
    // only the left screen. The main screen starts at the origin, so the file's numbers are global
    // ones here.
    home.write("support/shelves.json",
               R"([{"id":"W","name":"Wide","x":1400,"y":300,"w":200,"h":100},
                                           {"id":"L","name":"Left","x":10,"y":10,"w":150,"h":90}])");
    launch(false);
    const auto left = pageShelves(0), right = pageShelves(1);
    ASSERT_EQ(left.size(), 2u);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_EQ(right[0]["id"], "W");
    // 1400 less the right screen's 1440: a shelf that begins on the neighbouring screen keeps its
    // negative place and isn't clipped.
    EXPECT_EQ(right[0]["x"], -40.0);
    EXPECT_EQ(right[0]["y"], 300.0) << "both screens' tops are level";
    run("edit-shelves");
    ASSERT_EQ(editor.live.size(), 2u);
    EXPECT_EQ(editor.live[1]->frame, kRight.frame);
    ASSERT_EQ(editor.live[1]->picture.shelves.size(), 1u);
    EXPECT_EQ(editor.live[1]->picture.shelves[0].rect, (Rect{-40, 300, 200, 100}));
}

// The file measures shelves from the main screen's top left: wherever the main screen lies on
// the X screen, a stored shelf shows on the same spot of it, each page gets it in its own
// screen's points, and the file keeps its numbers when it is written again.
TEST_F(AppShelves, StoredShelvesStayOnTheMainScreenWhereverItLies) {
    struct Case {
        const char* what;
        Rect main, second;
        Rect global;                      // where the stored shelf lies
        std::optional<Point> onSecondAt;  // in the second screen's points, when it shows there
    } cases[] = {
        {"main at the origin", {0, 0, 1440, 900}, {1440, 0, 1280, 800}, {20, 30, 200, 120}, {}},
        {"main right of the second",
         {1920, 0, 1440, 900},
         {0, 0, 1920, 1080},
         {1940, 30, 200, 120},
         {}},
        {"main below the second",
         {0, 1080, 1440, 900},
         {0, 0, 1920, 1080},
         {20, 1110, 200, 120},
         {}},
        {"main right, the shelf reaching left",
         {1920, 0, 1440, 900},
         {0, 0, 1920, 1080},
         {1840, 30, 200, 120},
         Point{1840, 30}},
    };
    for (const Case& c : cases) {
        // What the file holds is the global place less the main screen's corner. For the last case
        // that is 1840 - 1920 = -80, so a stored x may be negative; 80 of the shelf's 200 points
        // then lie on the second screen.
        const double x = c.global.x - c.main.x, y = c.global.y - c.main.y;
        const nlohmann::json stored = nlohmann::json::array(
            {{{"id", "S"}, {"name", "Kept"}, {"x", x}, {"y", y}, {"w", 200}, {"h", 120}}});
        home.write("support/shelves.json", stored.dump());
        // Windows of the case before are forgotten, so that index 0 is again the main screen's
        // window and index 1 the second's.
        platform.windows.made.clear();
        platform.screens.screens = {Screen{c.main, c.main, 1}, Screen{c.second, c.second, 1}};
        launch(false);
        ASSERT_EQ(app->shelves().store().shelves.size(), 1u) << c.what;
        EXPECT_EQ(app->shelves().store().shelves[0].frame, c.global) << c.what;
        const auto main = pageShelves(0), second = pageShelves(1);
        ASSERT_EQ(main.size(), 1u) << c.what;
        EXPECT_EQ(main[0]["x"], x) << c.what;
        EXPECT_EQ(main[0]["y"], y) << c.what;
        ASSERT_EQ(second.size(), c.onSecondAt ? 1u : 0u) << c.what;
        if (c.onSecondAt) {
            EXPECT_EQ(second[0]["x"], c.onSecondAt->x) << c.what;
            EXPECT_EQ(second[0]["y"], c.onSecondAt->y) << c.what;
        }
        run("edit-shelves");
        ASSERT_EQ(editor.live.size(), 2u) << c.what;
        ASSERT_EQ(editor.live[0]->picture.shelves.size(), 1u) << c.what;
        EXPECT_EQ(editor.live[0]->picture.shelves[0].rect, (Rect{x, y, 200, 120})) << c.what;
        // Nothing was changed, so the save is asked for. It has to turn global places back into
        // the file's: 1840 becomes -80 again.
        ASSERT_TRUE(app->shelves().store().save());
        // Compared as parsed json, where 200 equals 200.0 and the order of keys doesn't matter.
        EXPECT_EQ(nlohmann::json::parse(test::readAll(file())), stored) << c.what;
        // launch() builds the new application before its assignment frees the old one, so without
        // this two would stand side by side on the same doubles.
        app.reset();
    }
}

TEST_F(AppShelves, TheShelvesAreSentAgainWhenTheWindowsAreRebuilt) {
    home.write("support/shelves.json",
               R"([{"id":"S","name":"Kept","x":20,"y":30,"w":200,"h":120}])");
    launch(false);
    EXPECT_EQ(pageShelves(0)[0]["name"], "Kept");
    app->wallpaper().chooseTheme(Value(std::string("library")));
    // Choosing the theme made a new window, which is the last in the list; its page starts empty
    // and must be given the shelves anew.
    EXPECT_EQ(pageShelves(platform.windows.made.size() - 1)[0]["name"], "Kept");
}

TEST_F(AppShelves, AnUnreadableFileIsKeptAndTheUserToldOnce) {
    // Valid json, but the id is a number and the other fields are missing, so parsing alone isn't
    // enough to accept the file.
    home.write("support/shelves.json", "[{\"id\": 1}]");
    launch();
    ASSERT_EQ(panels.alerts.size(), 1u);
    EXPECT_NE(panels.alerts[0].message.find("could not be read"), std::string::npos);
    EXPECT_TRUE(fs::exists(home / "support/shelves.json.corrupt"));
    select({"a.txt"});
    run("make-shelf");
    EXPECT_EQ(ShelfStore(file()).shelves.size(), 1u);
    // The new shelf went into a fresh file; saving it must leave the copy set aside as the user's
    // file was.
    EXPECT_EQ(test::readAll(home / "support/shelves.json.corrupt"), "[{\"id\": 1}]");
}

}  // namespace
}  // namespace nivora
