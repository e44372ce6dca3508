// The session ending under the program: its X server or its session bus goes away. That is the
// end of the run, not a failure: the program ends with status 0, its stored files whole.
#include <gtest/gtest.h>

#include "base/atomic_file.hpp"
#include "gui/command.hpp"
#include "gui/own_display.hpp"
#include "gui/program_env.hpp"
#include "support/process.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

const char* kSettings = R"({"welcomeDone": true, "globeSettings": {"zoom": 0.25}})";

class SessionEnd : public ::testing::Test, protected test::ProgramHome {
  protected:
    void SetUp() override { home.write(".config/Nivora/defaults.json", kSettings); }
    // Whether the program on this bus has published its actions, as it does once launched.
    bool launched(const std::string& bus) {
        return test::runCommand(
                   {"gdbus", "call", "--session", "--dest", "io.nivora.Nivora", "--object-path",
                    "/io/nivora/Nivora", "--method", "org.gtk.Actions.List"},
                   {{"DBUS_SESSION_BUS_ADDRESS", bus}})
                   .status == 0;
    }
    void expectCleanEnd(test::Process& nivora) {
        const auto status = nivora.wait(30);
        ASSERT_TRUE(status) << "still running";
        EXPECT_EQ(*status, 0) << nivora.errorOutput();
        EXPECT_EQ(settingsFile(), kSettings);
        EXPECT_FALSE(fs::exists(home / "core"));
    }
};

TEST_F(SessionEnd, TheXServerGoingAwayEndsTheProgramWithStatusZero) {
    test::OwnDisplay display(800, 600);
    ASSERT_FALSE(display.name().empty());
    test::Process nivora(test::programPath(), {"--skip-welcome"},
                         env({{"DISPLAY", display.name()}}));
    const std::string bus = getenv("DBUS_SESSION_BUS_ADDRESS");
    ASSERT_TRUE(test::waitUntil([&] { return launched(bus); }, 90)) << nivora.errorOutput();
    display.end();
    expectCleanEnd(nivora);
}

TEST_F(SessionEnd, TheSessionBusGoingAwayEndsTheProgramWithStatusZero) {
    const std::string bus = "unix:path=" + (runtime.path() / "bus").string();
    test::Process daemon("/usr/bin/dbus-daemon",
                         {"--session", "--nofork", "--nopidfile", "--address=" + bus});
    ASSERT_TRUE(test::waitUntil([&] { return fs::exists(runtime.path() / "bus"); }));
    test::Process nivora(test::programPath(), {"--skip-welcome"},
                         env({{"DBUS_SESSION_BUS_ADDRESS", bus}}));
    ASSERT_TRUE(test::waitUntil([&] { return launched(bus); }, 90)) << nivora.errorOutput();
    daemon.terminate();
    expectCleanEnd(nivora);
}

}  // namespace
}  // namespace nivora
