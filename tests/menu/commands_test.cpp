// The menu's commands as scripts reach them: a wrong type or an unknown value is refused with a
// reason and runs nothing.
#include "menu/commands.hpp"

#include <gtest/gtest.h>

#include "base/log.hpp"
#include "menu/accepted_values.hpp"
#include "support/session_language.hpp"

namespace nivora {
namespace {

// All three commands share one recorder, so the length of its list counts the calls that got
// through, whichever command they were for.
TEST(Commands, RunOnlyWhatPassesItsCheck) {
    Commands commands;
    std::vector<std::optional<Value>> ran;
    auto record = [&](const std::optional<Value>& v) { ran.push_back(v); };
    commands.add("scene", ParameterType::text, record, accepts::scene);
    // No check is given here: the command takes no parameter, and any value handed to it is
    // already a refusal.
    commands.add("shake", ParameterType::none, record);
    commands.add("glass", ParameterType::number, record, accepts::glass);

    EXPECT_TRUE(commands.run("scene", Value("tokyo")));
    EXPECT_TRUE(commands.run("shake", std::nullopt));
    EXPECT_TRUE(commands.run("glass", Value(0.45)));
    // Six ways to be refused: an unknown id, a wrong type, a missing value, a value where none is
    // taken, a number out of range and a name nobody added.
    EXPECT_FALSE(commands.run("scene", Value("atlantis")));
    EXPECT_FALSE(commands.run("scene", Value(3.0)));
    EXPECT_FALSE(commands.run("scene", std::nullopt));
    EXPECT_FALSE(commands.run("shake", Value("now")));
    EXPECT_FALSE(commands.run("glass", Value(3.0)));
    EXPECT_FALSE(commands.run("dance", std::nullopt));
    // Three calls were accepted above. A refusal that returned false but still ran its function
    // would raise this count.
    EXPECT_EQ(ran.size(), 3u);

    auto declarations = commands.declarations();
    ASSERT_EQ(declarations.size(), 3u);
    // Added last yet listed first, so the declarations don't follow the order of adding.
    EXPECT_EQ(declarations[0].name, "glass");
    EXPECT_EQ(declarations[0].parameter, ParameterType::number);
}

TEST(Commands, RefusalsSayWhy) {
    Commands commands;
    commands.add(
        "scene", ParameterType::text, [](const std::optional<Value>&) {}, accepts::scene);
    // The type is judged ahead of the value: the reason names the type wanted and says nothing
    // about scenes.
    auto wrongType = commands.check("scene", Value(true));
    ASSERT_FALSE(wrongType);
    EXPECT_EQ(wrongType.error().text, "The action \"scene\" takes a string");
    auto unknown = commands.check("scene", Value("atlantis"));
    ASSERT_FALSE(unknown);
    // Only the start of the list is compared, since more scenes follow these two and the list may
    // grow.
    EXPECT_NE(unknown.error().text.find("\"atlantis\" is not one of christmas, santa"),
              std::string::npos)
        << unknown.error().text;
    commands.add(
        "set", ParameterType::text, [](const std::optional<Value>&) {}, accepts::keyNumber);
    // Both are well-formed numbers, one far above the range and one below it. The reason gives the
    // range itself, so a script's author can mend the call.
    for (const char* outside : {"zoom|1e308", "zoom|-5"}) {
        auto refused = commands.check("set", Value(outside));
        ASSERT_FALSE(refused) << outside;
        EXPECT_NE(refused.error().text.find("zoom runs from -0.7 to 1"), std::string::npos)
            << refused.error().text;
    }
    EXPECT_EQ(commands.check("dance", std::nullopt).error().text, "Nivora has no action \"dance\"");
}

TEST(Commands, ANameAddedTwiceKeepsItsFirstCommandAndSaysSo) {
    Commands commands;
    std::vector<std::string> ran;
    std::vector<LogLevel> levels;
    // The observer writes into a local vector, so it has to be taken off before the test ends.
    // Taking it off ahead of the runs also keeps whatever they log out of the count.
    setLogObserver([&](const LogRecord& r) { levels.push_back(r.level); });
    commands.add("shake", ParameterType::none, [&](const auto&) { ran.push_back("first"); });
    commands.add("shake", ParameterType::text, [&](const auto&) { ran.push_back("second"); });
    setLogObserver({});

    EXPECT_TRUE(commands.run("shake", std::nullopt));
    // Text is still refused because the first command's type holds along with its function. Had
    // the second add replaced the type, this call would pass.
    EXPECT_FALSE(commands.run("shake", Value("now")));
    EXPECT_EQ(ran, std::vector<std::string>{"first"});
    EXPECT_EQ(levels, std::vector<LogLevel>{LogLevel::error});
}

// One value put to one check. The checks are plain functions, so a row can name its check
// directly.
struct AcceptCase {
    Expected<> (*accepts)(const Value&);
    Value value;
    bool accepted;
};

// Ids are case-sensitive. A keyNumber is exactly one key of a numeric setting, one bar and one
// number within that setting's range: scene and fx are refused for their key, nan and 1e308 for
// their number. A slider takes fewer keys, so snow passes as a keyNumber but not here. An hour of
// -1 is accepted although it is no time of day.
TEST(AcceptedValues, CatalogueIdsAndKnownSettingsOnly) {
    const std::vector<AcceptCase> cases{
        {accepts::scene, "kelp", true},
        {accepts::scene, "Kelp", false},
        {accepts::fall, "auto", true},
        {accepts::fall, "petals", true},
        {accepts::fall, "hail", false},
        {accepts::room, "desk", true},
        {accepts::room, "attic", false},
        {accepts::glass, 0.0, true},
        {accepts::glass, 1.2, true},
        {accepts::glass, -0.1, false},
        {accepts::boolKey, "reduceMotion", true},
        {accepts::boolKey, "snow", false},
        {accepts::boolKey, "nonsense", false},
        {accepts::keyNumber, "snow|3.6", true},
        {accepts::keyNumber, "snow|lots", false},
        {accepts::keyNumber, "scene|1", false},
        {accepts::keyNumber, "fx|1", false},
        {accepts::keyNumber, "snow|1|2", false},
        {accepts::keyNumber, "snow|nan", false},
        {accepts::keyNumber, "zoom|1e308", false},
        {accepts::keyNumber, "snow|-5", false},
        {accepts::keyNumber, "tidyDays|-1", false},
        {accepts::keyNumber, "tidyDays|90", true},
        {accepts::slider, "gx|0.5", true},
        {accepts::slider, "zoom|-0.7", true},
        {accepts::slider, "zoom|-0.8", false},
        {accepts::slider, "snow|1", false},
        {accepts::theme, "garden2", true},
        {accepts::theme, "globe-old", true},
        {accepts::theme, "moon", false},
        {accepts::season, "winter", true},
        {accepts::weather, "fog", true},
        {accepts::weather, "hail", false},
        {accepts::hour, -1.0, true},
        {accepts::hour, 23.0, true},
        {accepts::hour, 25.0, false},
    };
    for (const AcceptCase& c : cases) {
        // as gives null when the value holds another type. Rows hold either text or a number,
        // which is what lets the message read a double when there is no text; a row with a bool
        // would need its own case.
        const std::string* text = c.value.as<std::string>();
        EXPECT_EQ(bool(c.accepts(c.value)), c.accepted)
            << (text ? *text : std::to_string(*c.value.as<double>()));
    }
}

// A refusal reaches a bus caller as one sentence in the user's language, down to the range in it.
TEST(Commands, RefusalsInTheUsersLanguage) {
    Commands commands;
    commands.add(
        "scene", ParameterType::text, [](const std::optional<Value>&) {}, accepts::scene);
    commands.add(
        "set", ParameterType::text, [](const std::optional<Value>&) {}, accepts::keyNumber);
    // Keys, ids and numbers stay as a script must write them, whatever the language: zoom is not
    // translated and -0.7 keeps its point in German and French too.
    const struct {
        const char* language;
        const char* name;
        std::optional<Value> parameter;
        std::string refusal;  // the whole text; with "…", how it begins
    } cases[] = {
        {"de", "scene", Value(true), "Die Aktion »scene« nimmt eine Zeichenkette"},
        {"de", "set", Value("zoom|-5"),
         "Die Aktion »set« lehnt diesen Wert ab: zoom reicht von -0.7 bis 1.0"},
        {"fr", "set", Value("zoom|-5"),
         "L’action « set » refuse cette valeur : zoom va de -0.7 à 1.0"},
        {"fr", "set", Value("snow"),
         "L’action « set » refuse cette valeur : donnez un réglage et un nombre sous la forme "
         "« key|number », par exemple « snow|3.6 »"},
        {"es", "dance", std::nullopt, "Nivora no tiene ninguna acción «dance»"},
        {"es", "scene", Value("atlantis"),
         "La acción «scene» rechaza este valor: scene «atlantis» no es ninguno de christmas, "
         "santa…"},
    };
    for (const auto& c : cases) {
        // Lasts for one turn of the loop, so each row is checked in its own language. The commands
        // were added before any of these sessions began: the language counts when a call is
        // refused, not when a command is added.
        test::SessionLanguage session(c.language);
        auto refused = commands.check(c.name, c.parameter);
        ASSERT_FALSE(refused) << c.name;
        const std::string& text = refused.error().text;
        // The mark "…" takes three bytes in UTF-8, so cutting three from the end leaves the
        // expected beginning, here up to "santa", before the rest of the scene list.
        if (c.refusal.ends_with("…"))
            EXPECT_TRUE(text.starts_with(c.refusal.substr(0, c.refusal.size() - 3))) << text;
        else
            EXPECT_EQ(text, c.refusal);
    }
}

}  // namespace
}  // namespace nivora
