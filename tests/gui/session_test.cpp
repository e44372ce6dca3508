// The program in the session: its actions on the private session bus, the settings file they
// change, the autostart entry and a hot key. Needs the virtual display and bus of scripts/test.sh.
#include <gtest/gtest.h>

#include "base/atomic_file.hpp"
#include "gui/command.hpp"
#include "gui/program_env.hpp"
#include "support/process.hpp"

namespace nivora {
namespace {

// Both the bus name gdbus calls and the application id gapplication takes; the object path is the
// same id with slashes for dots.
const char* kId = "io.nivora.Nivora";

// Each test runs its own program in a fresh home, but the tests share one session bus and so one
// bus name.
class Session : public ::testing::Test, protected test::ProgramHome {
  protected:
    void SetUp() override {
        ASSERT_NE(getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
        nivora.emplace(test::programPath(), std::vector<std::string>{"--skip-welcome"},
                       env(language));
        // An answered List means the actions are published; an action sent before that could find
        // nobody to take it.
        ASSERT_TRUE(test::waitUntil([&] { return actionList().status == 0; }))
            << nivora->errorOutput();
    }
    void TearDown() override {
        nivora->terminate();
        // Waiting for the exit also frees the bus name, so that the next test's calls reach its
        // own program and not this one.
        EXPECT_EQ(nivora->wait(10), 0);
    }
    test::CommandResult actionList() {
        return test::runCommand({"gdbus", "call", "--session", "--dest", kId, "--object-path",
                                 "/io/nivora/Nivora", "--method", "org.gtk.Actions.List"});
    }
    // The parameter is GVariant text, so a string brings its own single quotes: "'tokyo'" is a
    // string, "3.0" a double. An empty one is left off, for actions that take none.
    test::CommandResult action(const std::string& name, const std::string& parameter = "") {
        std::vector<std::string> argv{"gapplication", "action", kId, name};
        if (!parameter.empty()) argv.push_back(parameter);
        return test::runCommand(argv);
    }

    // SetUp reads this at launch, so a derived fixture has to fill it before then.
    std::map<std::string, std::string> language;  // the session's, when not English
    std::optional<test::Process> nivora;
};

class GermanSession : public Session {
  protected:
    // GoogleTest builds the fixture before it calls SetUp, so the constructor is early enough.
    GermanSession() { language = {{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "de"}}; }
};

TEST_F(Session, TheBusListsTheMenusCommands) {
    const std::string listed = actionList().output;
    // Searched with the quotes around it, so that 'toggle' is not found inside 'toggle-off'.
    for (const char* name :
         {"toggle-off", "pause",        "shake",        "scene",         "fall",  "glass",
          "room",       "toggle-auto",  "toggle-zoom",  "toggle",        "set",   "slider",
          "reset",      "toggle-login", "show-welcome", "send-feedback", "about", "quit",
          "theme",      "season",       "weather",      "time"})
        EXPECT_NE(listed.find(std::string("'") + name + "'"), std::string::npos) << name << listed;
}

TEST_F(Session, AnActionChangesTheSettingsFile) {
    auto sent = action("scene", "'tokyo'");
    ASSERT_EQ(sent.status, 0) << sent.output;
    // A status of 0 tells only that the action was sent and accepted; the file follows later and
    // has to be polled.
    EXPECT_TRUE(test::waitUntil([&] { return settingsHold("\"scene\": \"tokyo\""); }))
        << settingsFile();
    // One string carries key and value, parted by a bar: 'snow|3.6' is stored as "snow": 3.6.
    ASSERT_EQ(action("set", "'snow|3.6'").status, 0);
    EXPECT_TRUE(test::waitUntil([&] { return settingsHold("\"snow\": 3.6"); })) << settingsFile();
}

TEST_F(Session, AWrongValueOrTypeIsRefusedOnTheBusAndChangesNothing) {
    ASSERT_EQ(action("scene", "'paris'").status, 0);
    // The accepted change must be in the file before the copy is taken, or its late save would
    // look like the work of a refused action.
    ASSERT_TRUE(test::waitUntil([&] { return settingsHold("\"scene\": \"paris\""); }));
    const std::string before = settingsFile();
    // In turn: a scene that does not exist, a number where a string belongs, a value that is not a
    // number, and a string given to shake.
    for (auto [name, parameter] : std::vector<std::pair<std::string, std::string>>{
             {"scene", "'atlantis'"}, {"scene", "3.0"}, {"set", "'snow|lots'"}, {"shake", "'x'"}}) {
        auto refused = action(name, parameter);
        EXPECT_NE(refused.status, 0) << name << " " << parameter << ": " << refused.output;
    }
    auto unknown = action("scene", "'atlantis'");
    EXPECT_NE(unknown.output.find("scene \"atlantis\" is not one of"), std::string::npos)
        << unknown.output;
    EXPECT_EQ(settingsFile(), before);
}

// The bus caller reads why in the session's language: the refusal is looked up on the bus's own
// thread, as it arrives.
TEST_F(GermanSession, ARefusalOnTheBusIsInTheSessionsLanguage) {
    auto refused = action("scene", "'atlantis'");
    EXPECT_NE(refused.status, 0);
    EXPECT_NE(refused.output.find(
                  "Die Aktion »scene« lehnt diesen Wert ab: scene »atlantis« ist keiner von"),
              std::string::npos)
        << refused.output;
}

// The icon layer turned off leaves the screen at once, and comes back when turned on again.
TEST_F(Session, TheDesktopIconsTurnOffAndOnWhileRunning) {
    // xdotool's search exits with a non-zero status when no visible window matches, so the status
    // alone tells whether the layer shows.
    auto layerShown = [] {
        return test::runCommand(
                   {"xdotool", "search", "--onlyvisible", "--name", "^Nivora desktop icons$"})
                   .status == 0;
    };
    // Without this wait the "gone" check below could pass simply because the layer had not come up
    // yet.
    ASSERT_TRUE(test::waitUntil(layerShown));
    ASSERT_EQ(action("toggle-desktop-icons").status, 0);
    EXPECT_TRUE(test::waitUntil([&] { return !layerShown(); }));
    EXPECT_TRUE(test::waitUntil([&] { return settingsHold("\"desktopIcons\": false"); }));
    ASSERT_EQ(action("toggle-desktop-icons").status, 0);
    EXPECT_TRUE(test::waitUntil(layerShown));
    EXPECT_TRUE(test::waitUntil([&] { return settingsHold("\"desktopIcons\": true"); }));
}

// A client reads a choice's value and follows it, and may set it as choosing it would.
TEST_F(Session, TheChoicesTellTheirStateOnTheBus) {
    auto describe = [&](const char* name) {
        return test::runCommand({"gdbus", "call", "--session", "--dest", kId, "--object-path",
                                 "/io/nivora/Nivora", "--method", "org.gtk.Actions.Describe", name})
            .output;
    };
    // Describe answers with the enabled flag, the parameter type and the state, which is an array
    // holding at most one variant; hence the brackets.
    EXPECT_NE(describe("pause").find("[<false>]"), std::string::npos) << describe("pause");
    ASSERT_EQ(action("scene", "'tokyo'").status, 0);
    EXPECT_TRUE(test::waitUntil([&] {
        return describe("scene").find("'tokyo'") != std::string::npos;
    })) << describe("scene");
    // SetState takes the name, the new state as a variant and a dictionary of platform data, empty
    // here.
    const auto set = test::runCommand({"gdbus", "call", "--session", "--dest", kId, "--object-path",
                                       "/io/nivora/Nivora", "--method", "org.gtk.Actions.SetState",
                                       "pause", "<true>", "{}"});
    ASSERT_EQ(set.status, 0) << set.output;
    EXPECT_TRUE(test::waitUntil([&] {
        return describe("pause").find("[<true>]") != std::string::npos;
    })) << describe("pause");
}

TEST_F(Session, OpenAtLoginWritesAndRemovesTheAutostartEntry) {
    const auto entry = home / ".config/autostart/io.nivora.Nivora.desktop";
    ASSERT_FALSE(std::filesystem::exists(entry));
    ASSERT_EQ(action("toggle-login").status, 0);
    ASSERT_TRUE(test::waitUntil([&] { return std::filesystem::exists(entry); }));
    // The closing quote is left out of the search, so only the start of the command is pinned to
    // the tested program.
    EXPECT_NE(readFile(entry).value_or("").find("Exec=\"" + test::programPath()),
              std::string::npos);
    ASSERT_EQ(action("toggle-login").status, 0);
    EXPECT_TRUE(test::waitUntil([&] { return !std::filesystem::exists(entry); }));
}

TEST_F(Session, ControlAltZTogglesTheZoom) {
    ASSERT_EQ(test::runCommand({"xdotool", "key", "ctrl+alt+z"}).status, 0);
    // The second press waits for this 0.0 to be stored; two quick presses could leave only the
    // final 1.0 to see.
    EXPECT_TRUE(test::waitUntil([&] { return settingsHold("\"zoom\": 0.0"); })) << settingsFile();
    ASSERT_EQ(test::runCommand({"xdotool", "key", "ctrl+alt+z"}).status, 0);
    EXPECT_TRUE(test::waitUntil([&] { return settingsHold("\"zoom\": 1.0"); })) << settingsFile();
}

}  // namespace
}  // namespace nivora
