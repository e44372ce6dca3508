// The whole program: needs the virtual X display and session bus that scripts/test.sh provides.
#include <gtest/gtest.h>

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

}  // namespace nivora
