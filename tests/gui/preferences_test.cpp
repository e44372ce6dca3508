// The preferences window of the running program: opened by another start (and not by the
// session's autostart), driven by the keyboard alone, following changes made elsewhere, closed by
// Escape.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "base/atomic_file.hpp"
#include "gui/command.hpp"
#include "gui/program_env.hpp"
#include "support/process.hpp"

namespace nivora {
namespace {

class Preferences : public ::testing::Test, protected test::ProgramHome {
  protected:
    void SetUp() override {
        ASSERT_NE(getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
        nivora.emplace(test::programPath(), std::vector<std::string>{"--skip-welcome"}, env());
        ASSERT_TRUE(test::waitUntil([&] { return actions().status == 0; }, 60))
            << nivora->errorOutput();
    }
    void TearDown() override {
        nivora->terminate();
        EXPECT_EQ(nivora->wait(10), 0);
    }
    test::CommandResult actions() {
        return test::runCommand({"gdbus", "call", "--session", "--dest", "io.nivora.Nivora",
                                 "--object-path", "/io/nivora/Nivora", "--method",
                                 "org.gtk.Actions.List"});
    }
    // Another copy, started with these options; its exit status.
    std::optional<int> startAgain(std::vector<std::string> options) {
        options.insert(options.begin(), "--skip-welcome");
        test::Process again(test::programPath(), options, env());
        return again.wait(20);
    }
    // The window's X id; empty while none is shown.
    std::string window() {
        const auto found = test::runCommand(
            {"xdotool", "search", "--onlyvisible", "--name", "^Nivora Preferences$"});
        return found.status == 0 ? found.output.substr(0, found.output.find('\n')) : "";
    }
    void keys(const std::string& key, int times = 1) {
        for (int i = 0; i < times; ++i)
            ASSERT_EQ(test::runCommand({"xdotool", "key", key}).status, 0);
    }
    std::string sceneState() {
        return test::runCommand({"gdbus", "call", "--session", "--dest", "io.nivora.Nivora",
                                 "--object-path", "/io/nivora/Nivora", "--method",
                                 "org.gtk.Actions.Describe", "scene"})
            .output;
    }

    std::optional<test::Process> nivora;
};

TEST_F(Preferences, AnotherStartOpensTheWindowTheAutostartsDoesNotAndEscapeClosesIt) {
    EXPECT_EQ(startAgain({"--autostart"}), 0);
    ASSERT_EQ(actions().status, 0);  // a round trip after the quiet start was handled
    EXPECT_EQ(window(), "") << "the autostart's start shows nothing";
    EXPECT_EQ(startAgain({}), 0);
    ASSERT_TRUE(test::waitUntil([&] { return !window().empty(); }));
    ASSERT_EQ(test::runCommand({"xdotool", "windowfocus", "--sync", window()}).status, 0);
    keys("Escape");
    EXPECT_TRUE(test::waitUntil([&] { return window().empty(); }));
}

// The globe's page: the gallery takes one Tab per scene, then the globe's size slider follows.
TEST_F(Preferences, TheKeyboardChoosesTheSceneAndTheGlobesSize) {
    ASSERT_EQ(
        test::runCommand({"gapplication", "action", "io.nivora.Nivora", "preferences"}).status, 0);
    ASSERT_TRUE(test::waitUntil([&] { return !window().empty(); }));
    ASSERT_EQ(test::runCommand({"xdotool", "windowfocus", "--sync", window()}).status, 0);
    keys("ctrl+Next");
    keys("Tab", 10);  // the tenth scene, Tokyo
    keys("space");
    EXPECT_TRUE(test::waitUntil([&] { return settingsHold("\"scene\": \"tokyo\""); }))
        << settingsFile();
    keys("Tab", 20);  // past the other scenes and the ten looks, to the globe's size
    keys("Left");
    EXPECT_TRUE(test::waitUntil([&] { return settingsHold("\"zoom\": 0.9"); })) << settingsFile();
    keys("End");
    EXPECT_TRUE(test::waitUntil([&] { return settingsHold("\"zoom\": 1.0"); }))
        << "the slider ends at the top of the range: " << settingsFile();
}

// A scene chosen over the bus is marked in the open window; one written into the file by hand,
// by a program that writes a new file in its place or by an editor that rewrites it, reaches the
// window and the bus action's state alike.
TEST_F(Preferences, TheWindowFollowsTheBusAndTheFileChangedByHand) {
    ASSERT_EQ(
        test::runCommand({"gapplication", "action", "io.nivora.Nivora", "preferences"}).status, 0);
    ASSERT_TRUE(test::waitUntil([&] { return !window().empty(); }));
    ASSERT_EQ(
        test::runCommand({"gapplication", "action", "io.nivora.Nivora", "scene", "'tokyo'"}).status,
        0);
    EXPECT_TRUE(test::waitUntil([&] { return logHolds("marks the scene \"Tokyo\""); }));
    ASSERT_TRUE(test::waitUntil([&] { return settingsHold("\"scene\": \"tokyo\""); }));

    const std::filesystem::path file = home / ".config/Nivora/defaults.json";
    struct Edit {
        const char* how;
        std::string from, to, title;
        std::function<bool(const std::string&)> write;
    } edits[] = {
        {"a new file moved in its place", "tokyo", "rome", "Rome",
         [&](const std::string& text) { return bool(writeFileAtomically(file, text)); }},
        {"rewritten in place", "rome", "paris", "Paris",
         [&](const std::string& text) {
             std::ofstream out(file, std::ios::trunc);
             return bool(out << text << std::flush);
         }},
    };
    for (const Edit& edit : edits) {
        std::string edited = settingsFile();
        edited.replace(edited.find("\"" + edit.from + "\""), edit.from.size() + 2,
                       "\"" + edit.to + "\"");
        ASSERT_TRUE(edit.write(edited)) << edit.how;
        EXPECT_TRUE(test::waitUntil([&] {
            return sceneState().find("'" + edit.to + "'") != std::string::npos;
        })) << edit.how
            << ": " << sceneState();
        EXPECT_TRUE(test::waitUntil([&] {
            return logHolds("marks the scene \"" + edit.title + "\"");
        })) << edit.how;
    }
}

}  // namespace
}  // namespace nivora
