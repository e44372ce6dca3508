// The tidy as the application wires it: its commands on the bus and in the menu, the settings it
// changes, the icon reports it hears, on test doubles and a virtual clock over a real Desktop.
#include <gtest/gtest.h>

#include "app/application.hpp"
#include "base/atomic_file.hpp"
#include "support/desktop_icons.hpp"
#include "support/file_times.hpp"
#include "support/session_doubles.hpp"
#include "support/temp_dir.hpp"
#include "support/test_platform.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

// The tests drive a whole Application over these doubles and read the results from disk, panels
// and menu. The Application gets pointers to the doubles, so app is declared last: members are
// destroyed in reverse order, and it goes before anything it points to.
class AppTidy : public ::testing::Test {
  protected:
    Application& launch() {
        Platform p = platform.platform();
        p.paths = test::homePaths(home);
        p.actions = &actions;
        p.tray = &tray;
        p.panels = &panels;
        app = std::make_unique<Application>(p, Options({"nivora", "--skip-welcome"}));
        app->launch();
        return *app;
    }
    // An old file on the Desktop, shown as the icon layer shows it.
    void oldFileReported(const std::string& name) {
        // Back-dates the file by 24 * 90 hours, which is 90 days, counted from the real system
        // clock and not from the platform clock the tests advance.
        test::setModified(home.write("Desktop/" + name, "contents of " + name),
                          std::chrono::system_clock::now() - std::chrono::hours(24 * 90));
        // Needs launch() first, since app is null until then. The 90 given here agrees with the
        // age of the file on disk.
        app->desktop().icons().publish({test::iconAt(name, {100, 100}, 90, home / "Desktop")}, 64);
    }

    test::TempDir home;
    test::TestPlatform platform;
    test::RecordingActions actions;
    test::RecordingTray tray;
    test::RecordingPanels panels;
    std::unique_ptr<Application> app;
};

TEST_F(AppTidy, ShakeAsksMovesAndUndoBringsBack) {
    launch();
    oldFileReported("report.pdf");
    ASSERT_TRUE(actions.activate("shake"));
    EXPECT_EQ(panels.front()->labels.at(0).text, "Move 1 old file into “Nivora”?");
    panels.press("Move them");
    // Virtual time moves only when the test moves it, so work waiting on that clock gets its turn
    // before the file and the panel are checked.
    platform.clock.advance(1);
    EXPECT_EQ(readFile(home / "Desktop/Nivora/report.pdf").value_or(""), "contents of report.pdf");
    EXPECT_EQ(panels.frontText(), "1 old file moved to Nivora");
    EXPECT_TRUE(platform.defaults.boolValue("tidyConfirmed"));

    ASSERT_TRUE(actions.activate("undo-tidy"));
    platform.clock.advance(1);
    EXPECT_EQ(readFile(home / "Desktop/report.pdf").value_or(""), "contents of report.pdf");
    EXPECT_EQ(panels.frontText(), "1 file back on the desktop");
}

TEST_F(AppTidy, JustShakingIsStoredAndTicked) {
    launch();
    ASSERT_TRUE(actions.activate("shake-mode", Value(false)));
    EXPECT_FALSE(app->settings().flag("tidyOn"));
    EXPECT_TRUE(tray.find({"When I shake the globe", "Just shake the snow"})->ticked);
    oldFileReported("report.pdf");
    // An old file is on the Desktop and reported, so the zero panels come from the setting and not
    // from a lack of files.
    app->tidy().tidyOldFiles(false);
    EXPECT_EQ(panels.visibleCount(), 0u) << "a shake only stirs the snow";
}

TEST_F(AppTidy, TheTidyFolderGetsItsIconWhenReported) {
    launch();
    fs::create_directories(home / "Desktop/Nivora");
    // No shake or menu command follows: the report alone has to bring the icon.
    app->desktop().icons().publish({test::iconAt("Nivora", {100, 100}, 0, home / "Desktop")}, 64);
    EXPECT_TRUE(platform.workspace.hasCustomIcon(home / "Desktop/Nivora"));
}

}  // namespace
}  // namespace nivora
