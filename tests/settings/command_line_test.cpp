// The command line is checked against the table of options before anything else runs: an unknown
// option, a missing argument or a word the option refuses fails, naming the option.
#include "settings/command_line.hpp"

#include <gtest/gtest.h>

#include <set>

namespace nivora {
namespace {

// One command line and its expected outcome.
struct LineCase {
    std::vector<std::string> words;  // after the executable
    const char* named;               // the word the refusal names; null when accepted
};

// GoogleTest finds this by its name and argument type, and prints the words of a failing case
// instead of its raw bytes.
void PrintTo(const LineCase& c, std::ostream* out) {
    for (const auto& word : c.words) *out << word << ' ';
}

class CommandLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLine, AcceptsOrNamesTheOption) {
    std::vector<std::string> words = GetParam().words;
    // Options takes the first word for the executable, so without this the first option of each
    // case would be skipped.
    words.insert(words.begin(), "nivora");
    auto checked = checkCommandLine(Options(words));
    if (!GetParam().named) {
        EXPECT_TRUE(checked) << checked.error().text;
        return;
    }
    ASSERT_FALSE(checked);
    EXPECT_NE(checked.error().text.find(GetParam().named), std::string::npos)
        << checked.error().text;
}

// The cases with nullptr must pass, the others must fail. A leading minus does not make a word an
// option, so "--zoom -0.5" is accepted, while "--scene --pause" is refused in the name of --scene.
// A word that belongs to no option, such as "stray", is itself named. In the last case the first
// --scene is good and the line still fails.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLine,
    ::testing::Values(
        LineCase{{}, nullptr},
        LineCase{{"--scene", "tokyo", "--pause", "--web", "/srv/web"}, nullptr},
        LineCase{{"--zoom", "-0.5", "--fall", "auto", "--room", "desk"}, nullptr},
        LineCase{{"--time", "-1", "--theme", "garden2", "--bury", "a,b"}, nullptr},
        LineCase{{"--snapshot", "a.png", "--size", "10x10", "--seconds", "0"}, nullptr},
        LineCase{{"--web-engine", "--full-quality", "--skip-welcome"}, nullptr},
        LineCase{{"--zoom", "big"}, "--zoom"}, LineCase{{"--zoom", "1e308"}, "--zoom"},
        LineCase{{"--zoom", "nan"}, "--zoom"}, LineCase{{"--zom", "1"}, "--zom"},
        LineCase{{"-z"}, "-z"}, LineCase{{"--scene"}, "--scene"},
        LineCase{{"--scene", "--pause"}, "--scene"}, LineCase{{"--scene", "atlantis"}, "--scene"},
        LineCase{{"--fall", "hail"}, "--fall"}, LineCase{{"--room", "attic"}, "--room"},
        LineCase{{"--time", "evening"}, "--time"}, LineCase{{"--time", "25"}, "--time"},
        LineCase{{"--theme", "moon"}, "--theme"}, LineCase{{"--web", ""}, "--web"},
        LineCase{{"--pause", "stray"}, "stray"},
        LineCase{{"--scene", "tokyo", "--scene", "x"}, "--scene"}));

// This plain test can share the name CommandLine because the parameterized suite is registered
// with the prefix "Lines/".
TEST(CommandLine, EveryOptionIsInTheHelpTableOnce) {
    std::set<std::string> names;
    for (const CommandLineOption& option : commandLineOptions()) {
        // insert answers false in second when the name is already there, which exposes an option
        // listed twice.
        EXPECT_TRUE(names.insert(option.name).second) << option.name;
        EXPECT_FALSE(option.help.empty()) << option.name;
    }
    for (const char* setting : {"--scene", "--fall", "--zoom", "--room"})
        EXPECT_TRUE(names.count(setting)) << setting;
}

}  // namespace
}  // namespace nivora
