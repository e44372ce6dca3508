/*
 * Checks where the program finds its folders and screens on Linux: the user's folders from
 * user-dirs.dirs, its own folders from the XDG base directory variables, and screens from the
 * rectangles GDK gives for monitors. The path tests run against a temporary home folder, while the
 * monitor tests pass their rectangles in directly. The last test joins a real folder watcher, a
 * scheduler that the test steps by hand and the object that reports a moved Desktop.
 */
#include "platform/linux/xdg_paths.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "base/atomic_file.hpp"
#include "platform/linux/gdk_screens.hpp"
#include "platform/linux/inotify_folder_watcher.hpp"
#include "platform/linux/xdg_user_folders.hpp"
#include "support/temp_dir.hpp"
#include "support/waiting_scheduler.hpp"

namespace nivora {

// The environment belongs to the whole process and one test sets both XDG variables, so SetUp
// clears them before each test of this fixture.
class XdgPaths : public ::testing::Test {
  protected:
    void SetUp() override {
        // The 1 overwrites the HOME the session already has. With 0 the tests would work on the
        // real home folder.
        setenv("HOME", home.path().c_str(), 1);
        unsetenv("XDG_CONFIG_HOME");
        unsetenv("XDG_DATA_HOME");
    }
    test::TempDir home;
};

TEST_F(XdgPaths, UserDirsFromTheirFile) {
    // The C++ escapes leave \" in the file itself, so the reader has to undo the backslashes to
    // get My "Docs". PICTURES has no line at all, and its fallback name is put under the home
    // folder.
    home.write(".config/user-dirs.dirs",
               "# written by xdg-user-dirs-update\n"
               "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
               "XDG_DOCUMENTS_DIR=\"/data/My \\\"Docs\\\"\"\n"
               "XDG_MUSIC_DIR=\"$HOME/\"\n");
    EXPECT_EQ(xdgUserDir("DESKTOP", "Desktop"), home / "Schreibtisch");
    EXPECT_EQ(xdgUserDir("DOCUMENTS", "Documents"), "/data/My \"Docs\"");
    EXPECT_EQ(xdgUserDir("MUSIC", "Music"), home / "Music") << "the home folder itself: unset";
    EXPECT_EQ(xdgUserDir("PICTURES", "Pictures"), home / "Pictures");
}

TEST_F(XdgPaths, ProgramFoldersFollowTheBaseDirectories) {
    Paths paths = xdgPaths();
    EXPECT_EQ(paths.support, home / ".local/share/Nivora");
    EXPECT_EQ(paths.config, home / ".config/Nivora");
    EXPECT_EQ(paths.desktop, home / "Desktop");
    setenv("XDG_DATA_HOME", "/x/data", 1);
    // A base directory must be absolute. The relative value is passed over and config stays at its
    // default, while the absolute data path set beside it is used.
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    paths = xdgPaths();
    EXPECT_EQ(paths.support, "/x/data/Nivora");
    EXPECT_EQ(paths.config, home / ".config/Nivora");
}

TEST(GdkScreens, MonitorsKeepGdkCoordinatesPrimaryFirst) {
    // The primary 1440x900 monitor to the right of a taller one that sits 100 px lower, as GDK
    // reports them: the primary comes first and no rectangle moves.
    std::vector<GdkRectangle> geometry{{1920, 0, 1440, 900}, {0, 100, 1920, 1080}};
    // Entry i of the geometry, the work areas and the scales describes one monitor. The first
    // loses 27 px at the top (900 - 27 = 873), the second 40 px at the bottom (1080 - 40 = 1040).
    std::vector<GdkRectangle> workarea{{1920, 27, 1440, 873}, {0, 100, 1920, 1040}};
    auto screens = monitorScreens(geometry, workarea, {1, 2});
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0].frame, (Rect{1920, 0, 1440, 900}));
    EXPECT_EQ(screens[0].visibleFrame, (Rect{1920, 27, 1440, 873})) << "a top panel trims the top";
    EXPECT_EQ(screens[0].scale, 1);
    EXPECT_EQ(screens[1].frame, (Rect{0, 100, 1920, 1080}));
    EXPECT_EQ(screens[1].visibleFrame, (Rect{0, 100, 1920, 1040}));
    EXPECT_EQ(screens[1].scale, 2);
    // The main origin is the corner of the first screen in the list, not the leftmost one or 0,0.
    EXPECT_EQ(mainOrigin(screens), (Point{1920, 0}));
    EXPECT_TRUE(monitorScreens({}, {}, {}).empty());
}

// Mirrored monitors lie at one place and show one picture: one screen, not two globes and two
// icon layers on top of each other; a monitor beside them stays its own.
TEST(GdkScreens, MirroredMonitorsAreOneScreen) {
    std::vector<GdkRectangle> geometry{{0, 0, 1024, 768}, {1024, 0, 800, 600}, {0, 0, 1024, 768}};
    // The two mirrored monitors differ in work area (768 - 27 = 741 against the full 768) and in
    // scale, so the checks can tell which one each value was taken from.
    std::vector<GdkRectangle> workarea{{0, 27, 1024, 741}, {1024, 0, 800, 600}, {0, 0, 1024, 768}};
    auto screens = monitorScreens(geometry, workarea, {1, 1, 2});
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[0].frame, (Rect{0, 0, 1024, 768}));
    EXPECT_EQ(screens[0].visibleFrame, (Rect{0, 27, 1024, 741})) << "the first one's work area";
    EXPECT_EQ(screens[0].scale, 2) << "drawn as finely as the finer one shows";
    EXPECT_EQ(screens[1].frame, (Rect{1024, 0, 800, 600}));
}

// user-dirs.dirs set anew while the program runs, as xdg-user-dirs-update writes it or by hand:
// the Desktop folder's new path is told once, and only when it is another.
TEST_F(XdgPaths, ADesktopSetElsewhereWhileRunningIsTold) {
    home.write(".config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
    InotifyFolderWatcher watcher;
    test::WaitingScheduler main;
    // Declared after the watcher and the scheduler it is given, so it is destroyed before them.
    XdgUserFolders folders(watcher, main, home / "Desktop");
    std::vector<std::filesystem::path> told;
    folders.onDesktopMoved([&](const std::filesystem::path& desktop) { told.push_back(desktop); });
    const std::filesystem::path file = home / ".config/user-dirs.dirs";
    // The steps build on each other: each starts from the file the one before left, and the last
    // repeats the /data/Bureau set by the second.
    struct Step {
        const char* what;
        std::function<void()> write;
        std::filesystem::path desktop;
    } steps[] = {
        {"a new file in its place",
         [&] {
             ASSERT_TRUE(writeFileAtomically(file, "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"));
         },
         home / "Schreibtisch"},
        {"rewritten in place",
         [&] { std::ofstream(file, std::ios::trunc) << "XDG_DESKTOP_DIR=\"/data/Bureau\"\n"; },
         "/data/Bureau"},
        {"the same folder set, another file written, then the file removed",
         [&] {
             // Neither the repeated Desktop nor the other file may be told. Only the removal
             // changes the answer, back to the Desktop folder under home. The temporary stream
             // closes at the end of its statement, so the text is written out before the next line
             // runs.
             std::ofstream(file, std::ios::trunc) << "XDG_DESKTOP_DIR=\"/data/Bureau\"\n"
                                                  << "XDG_MUSIC_DIR=\"$HOME/Musik\"\n";
             home.write(".config/other.conf", "not ours");
             std::filesystem::remove(file);
         },
         home / "Desktop"},
    };
    for (const Step& step : steps) {
        const std::size_t before = told.size();
        step.write();
        while (told.size() == before) ASSERT_TRUE(main.runNext()) << step.what;
        // Compares the list with its own first before + 1 entries, so it fails if a step told more
        // than one path. With one entry before, two must be there now; a third would make the
        // lists differ.
        EXPECT_EQ(told, std::vector(told.begin(), told.begin() + long(before) + 1)) << step.what;
        EXPECT_EQ(told.back(), step.desktop) << step.what;
    }
}

}  // namespace nivora
