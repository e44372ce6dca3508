// The whole program: needs the virtual X display and session bus that scripts/test.sh provides.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/atomic_file.hpp"
#include "gui/command.hpp"
#include "gui/program_env.hpp"
#include "support/process.hpp"

namespace nivora {

class Startup : public ::testing::Test, protected test::ProgramHome {};

TEST_F(Startup, WithoutX11ItSaysSoAndExitsTwo) {
    test::Process nivora(test::programPath(), {}, env({{"DISPLAY", ""}}));
    EXPECT_EQ(nivora.wait(10), 2);
    EXPECT_NE(nivora.errorOutput().find("X11"), std::string::npos) << nivora.errorOutput();
}

TEST_F(Startup, HelpAndVersionNeedNoDisplay) {
    for (const char* option : {"--help", "--version"}) {
        test::Process nivora(test::programPath(), {option}, env({{"DISPLAY", ""}}));
        EXPECT_EQ(nivora.wait(10), 0) << option;
    }
}

namespace {

// The first copy shows its wallpaper window only once it holds the session.
bool wallpaperShown() {
    return test::runCommand({"xdotool", "search", "--onlyvisible", "--name", "^Nivora$"}).status ==
           0;
}

// The second copy leaves at once with status 0; the first runs on until SIGTERM.
void expectSingleInstance(const std::map<std::string, std::string>& env) {
    test::Process first(test::programPath(), {"--skip-welcome"}, env);
    ASSERT_TRUE(test::waitUntil([&] { return first.wait(0) || wallpaperShown(); }, 60));
    ASSERT_FALSE(first.wait(0)) << first.errorOutput();
    test::Process second(test::programPath(), {"--skip-welcome"}, env);
    EXPECT_EQ(second.wait(10), 0);
    EXPECT_FALSE(first.wait(0.2)) << "the first copy keeps running";
    first.terminate();
    EXPECT_EQ(first.wait(10), 0) << "SIGTERM ends the loop cleanly";
}

}  // namespace

TEST_F(Startup, SecondCopyExitsSilentlyOnTheSessionBus) {
    ASSERT_NE(getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
    expectSingleInstance(env());
}

TEST_F(Startup, SecondCopyExitsSilentlyWithoutABus) {
    expectSingleInstance(env({{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"}}));
    EXPECT_TRUE(std::filesystem::exists(runtime / "io.nivora.Nivora.lock"));
}

// Copied where its web module is not (beside it, or in ../lib/nivora), the program starts and
// runs on without pages: the globe drawn by a page and the snow over the icons (two pages,
// with a compositing manager) stay blank, and the log says why once.
TEST_F(Startup, WithoutItsWebModuleItRunsWithoutPages) {
    namespace fs = std::filesystem;
    test::TempDir elsewhere;
    const fs::path lone = elsewhere.path() / "bin/nivora";
    fs::create_directories(lone.parent_path());
    fs::copy_file(test::programPath(), lone);
    test::Process compositor("/usr/bin/xcompmgr", {});
    test::Process nivora(lone.string(),
                         {"--skip-welcome", "--pause", "--web-engine", "--web",
                          (fs::path(NIVORA_BINARY_DIR) / "web").string()},
                         env());
    // The actions come after the wallpaper's and the overlays' pages in the launch.
    ASSERT_TRUE(test::waitUntil(
        [] {
            return test::runCommand(
                       {"gapplication", "action", "io.nivora.Nivora", "shake-mode", "false"})
                       .status == 0;
        },
        60))
        << nivora.errorOutput();
    EXPECT_TRUE(wallpaperShown());
    EXPECT_EQ(nivora.descendantsNamed("WebKitWebProcess"), 0);
    const std::string log = logFile();
    const auto first = log.find(" error web: ");
    EXPECT_NE(first, std::string::npos) << log;
    EXPECT_EQ(log.find(" error web: ", first + 1), std::string::npos) << log;
    nivora.terminate();
    EXPECT_EQ(nivora.wait(10), 0) << nivora.errorOutput();
}

}  // namespace nivora
