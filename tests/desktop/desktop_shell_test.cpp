/*
 * Runs a DesktopShell on fakes over a temporary home with two files and follows the icons from the
 * layer to the poller's reports. With the setting left at its default, one window is live and both
 * files are reported. With it off there is no window and no report, and the poller takes the
 * Finder as denied.
 */
#include "desktop/desktop_shell.hpp"

#include <gtest/gtest.h>

#include "support/desktop_doubles.hpp"
#include "support/fake_icon_layer.hpp"
#include "support/temp_dir.hpp"
#include "support/test_platform.hpp"

namespace nivora {
namespace {

class DesktopShellTest : public ::testing::Test {
  protected:
    DesktopShellTest() {
        test.paths = test::homePaths(home);
        home.write("Desktop/a.txt", "x");
        home.write("Desktop/b.txt", "x");
    }
    std::vector<IconReport> run(DesktopShell& shell) {
        std::vector<IconReport> reports;
        // Set before start, so that the first report is not missed.
        shell.poller().onUpdate = [&](const IconReport& r) { reports.push_back(r); };
        shell.showIcons();
        shell.poller().start();
        test.clock.advance(1);
        return reports;
    }

    test::TempDir home;
    test::TestPlatform test;
    test::FakeIconLayerWindows windows;
    test::FakeFileActions files;
    test::FakeFolderWatcher folders;
    test::FakeRecentFiles recent;
    // Comes after the fakes it is made from, because members are initialised in the order they are
    // declared.
    DesktopPorts ports{windows, files, folders, recent};
};

TEST_F(DesktopShellTest, ThePollerReportsTheLayersIcons) {
    DesktopShell shell(test.platform(), ports);
    const auto reports = run(shell);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().names, (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(reports.back().centers.size(), 2u);
    EXPECT_EQ(windows.live.size(), 1u);
}

TEST_F(DesktopShellTest, TurnedOffNoLayerAndTheScriptsAreRefused) {
    // Has to be set before the shell is made, as layer() is checked straight after construction.
    test.defaults.set(kIconLayerKey, false);
    DesktopShell shell(test.platform(), ports);
    EXPECT_FALSE(shell.layer());
    EXPECT_TRUE(run(shell).empty());
    EXPECT_EQ(windows.created, 0);
    EXPECT_TRUE(shell.poller().finderDenied());
}

}  // namespace
}  // namespace nivora
