/*
 * Checks both directions of the exchange with the Finder: the script text built from names and
 * positions, and the reading of the Descriptor trees that come back. Small helpers build answers
 * and a failure by hand, while ScriptedDesktop runs a request against a list of icons, so that a
 * name can be followed from script to result. The readers turn a failed or misshapen answer into
 * an empty list or no position.
 */
#include "desktop/desktop_scripts.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "support/log_records.hpp"
#include "support/scripted_desktop.hpp"
#include "support/tricky_names.hpp"

namespace nivora {
namespace {

using test::LogRecords;
using test::ScriptedDesktop;
using test::trickyNames;

Descriptor text(const char* s) {
    return Descriptor::text(s);
}
Descriptor integer(std::int32_t n) {
    return Descriptor::integer(n);
}
Descriptor list(std::vector<Descriptor> items) {
    return Descriptor::list(std::move(items));
}
// An outcome holds an optional error and then the result; without an error the result counts.
ScriptOutcome answer(Descriptor d) {
    return {std::nullopt, std::move(d)};
}
ScriptOutcome failure() {
    return {ScriptError{-1743, "Not authorised"}, {}};
}

TEST(Descriptor, ItemsCountFromOneAndMissingItemsAreAbsent) {
    // The empty descriptor takes place 2 and is counted, yet item(2) gives nullptr, just as the
    // places 0 and 4 outside the list do.
    Descriptor d = list({integer(7), Descriptor(), text("x")});
    EXPECT_EQ(d.numberOfItems(), 3u);
    EXPECT_EQ(d.item(0), nullptr);
    EXPECT_EQ(d.item(1)->int32Value(), 7);
    EXPECT_EQ(d.item(2), nullptr);
    EXPECT_EQ(d.item(3)->stringValue(), "x");
    EXPECT_EQ(d.item(4), nullptr);
    EXPECT_EQ(integer(5).numberOfItems(), 0u);
}

TEST(Descriptor, CoercionsBetweenTextAndIntegers) {
    EXPECT_EQ(text("-12").int32Value(), -12);
    // The whole text must be a number that fits 32 bits: "12px" is not cut to 12, and eleven nines
    // do not wrap. Both give 0.
    EXPECT_EQ(text("12px").int32Value(), 0);
    EXPECT_EQ(text("99999999999").int32Value(), 0);
    EXPECT_EQ(integer(-3).stringValue(), "-3");
    EXPECT_EQ(list({}).stringValue(), std::nullopt);
    EXPECT_EQ(Descriptor().stringValue(), std::nullopt);
}

TEST(DesktopScripts, SelectionScriptsDifferOnlyInWhatTheyCollect) {
    const std::string names = selectedNamesScript().source;
    const std::string places = selectedPlacesScript().source;
    const std::string line = "      set end of out to name of x\n";
    const std::string placed = "      set end of out to {name of x, item 1 of p, item 2 of p}\n";
    ASSERT_NE(names.find(line), std::string::npos);
    std::string expected = names;
    // Swaps the one collecting line for the one that also takes the position. The result must
    // equal the other script to the letter, so a change to one that the other lacks fails here.
    expected.replace(names.find(line), line.size(), placed);
    EXPECT_EQ(places, expected);
}

TEST(DesktopScripts, MoveScriptRoundsHalvesAwayFromZeroAndSkipsNonNumbers) {
    // 10.5 becomes 11 and -10.5 becomes -11, 2.4999 becomes 2, and -0.4 is written as 0 without a
    // sign. The NaN drops "c" from both the script and the moves. Each move has its own try block,
    // so an icon that cannot be moved does not stop those after it.
    ScriptRequest r = moveIconsScript({{"a", 10.5, -10.5}, {"b", 2.4999, -0.4}, {"c", NAN, 1}});
    EXPECT_EQ(r.source,
              "tell application \"Finder\"\n"
              "try\nset desktop position of item \"a\" of desktop to {11, -11}\nend try\n"
              "try\nset desktop position of item \"b\" of desktop to {2, 0}\nend try\n"
              "end tell");
    EXPECT_EQ(r.moves, (std::vector<IconMove>{{"a", 11, -11}, {"b", 2, 0}}));
}

TEST(DesktopScripts, EveryNameSurvivesThePositionScript) {
    ScriptedDesktop desktop;
    // Each icon gets a place of its own, so a name that led to the wrong icon would show in the
    // position read back.
    for (std::size_t i = 0; i < trickyNames.size(); ++i)
        desktop.icons.push_back({trickyNames[i], std::int32_t(100 + i), std::int32_t(-5 - i)});
    for (const auto& icon : desktop.icons) {
        ScriptRequest r = positionScript(icon.name);
        EXPECT_EQ(r.name, icon.name);
        EXPECT_EQ(readPosition(desktop.run(r)), (DesktopPosition{icon.x, icon.y})) << icon.name;
    }
}

TEST(DesktopScripts, EveryNameSurvivesTheMoveScript) {
    ScriptedDesktop desktop;
    std::vector<IconTarget> targets;
    for (std::size_t i = 0; i < trickyNames.size(); ++i) {
        desktop.icons.push_back({trickyNames[i], 0, 0});
        // Whole numbers, so rounding plays no part in the comparison below.
        targets.push_back({trickyNames[i], 10.0 * i, 20.0 * i});
    }
    // Must exist before the move is reported, since it is there to show that success logs nothing.
    LogRecords log;
    reportMoveFailure(desktop.run(moveIconsScript(targets)));
    EXPECT_TRUE(log.all().empty());
    for (std::size_t i = 0; i < trickyNames.size(); ++i) {
        EXPECT_EQ(desktop.icons[i].x, std::int32_t(10 * i)) << trickyNames[i];
        EXPECT_EQ(desktop.icons[i].y, std::int32_t(20 * i)) << trickyNames[i];
    }
}

TEST(DesktopScripts, AFailedMoveLogsOneWarningWithTheReason) {
    LogRecords log;
    reportMoveFailure(failure());
    ASSERT_EQ(log.count(LogLevel::warning, "desktop"), 1);
    EXPECT_NE(log.all()[0].message.find(failure().error->description()), std::string::npos);
}

TEST(DesktopScripts, SelectedNamesSkipItemsWithoutText) {
    // The number is coerced to "3"; an empty descriptor and a list have no text and are left out.
    EXPECT_EQ(readSelectedNames(answer(list({text("a"), Descriptor(), list({}), integer(3)}))),
              (std::vector<std::string>{"a", "3"}));
    EXPECT_TRUE(readSelectedNames(failure()).empty());
    EXPECT_TRUE(readSelectedNames(answer(Descriptor())).empty());
}

TEST(DesktopScripts, SelectedPlacesNeedThreeItems) {
    // The number of items decides, not what they hold. Two items are dropped, but three with gaps
    // are kept, a missing name as "" and a missing number as 0.
    auto places = readSelectedPlaces(answer(list({
        list({text("a"), integer(1), integer(2)}),
        list({text("short"), integer(1)}),
        list({Descriptor(), integer(5), Descriptor()}),
        text("not a list"),
    })));
    EXPECT_EQ(places, (std::vector<PlacedName>{{"a", 1, 2}, {"", 5, 0}}));
    EXPECT_TRUE(readSelectedPlaces(failure()).empty());
}

TEST(DesktopScripts, SelectedPathsKeepWhatLiesOnTheDesktop) {
    // An item counts when its parent is the given desktop folder or, as /other/Desktop/c shows,
    // some folder called Desktop. A slash at the end of either path is ignored. The desktop itself
    // is refused because its parent is /home/u, and deeper files because theirs is Folder.
    struct Case {
        const char* path;
        const char* desktop;
        const char* name;  // nullptr: not accepted
    } cases[] = {
        {"/home/u/Desktop/a.pdf", "/home/u/Desktop", "a.pdf"},
        {"/home/u/Desktop/Folder/", "/home/u/Desktop", "Folder"},
        {"/home/u/Desktop/Folder/inner.txt", "/home/u/Desktop", nullptr},
        {"/home/u/Documents/a.pdf", "/home/u/Desktop", nullptr},
        {"/home/u/Schreibtisch/b.txt", "/home/u/Schreibtisch/", "b.txt"},
        {"/other/Desktop/c", "/home/u/Schreibtisch", "c"},
        {"/home/u/Desktop", "/home/u/Desktop", nullptr},
        {"/", "/home/u/Desktop", nullptr},
    };
    for (const Case& c : cases) {
        auto names = readSelectedDesktopNames(answer(list({text(c.path)})), c.desktop);
        if (c.name)
            EXPECT_EQ(names, std::vector<std::string>{c.name}) << c.path;
        else
            EXPECT_TRUE(names.empty()) << c.path;
    }
}

TEST(DesktopScripts, OneSelectedPathMayComeAsPlainText) {
    // A single selection may arrive without a list around it and is read like a list of one.
    EXPECT_EQ(readSelectedDesktopNames(answer(text("/home/u/Desktop/x.png")), "/home/u/Desktop"),
              std::vector<std::string>{"x.png"});
    EXPECT_TRUE(readSelectedDesktopNames(failure(), "/home/u/Desktop").empty());
}

TEST(DesktopScripts, PositionNeedsTwoItems) {
    EXPECT_EQ(readPosition(answer(list({integer(12), integer(-3)}))), (DesktopPosition{12, -3}));
    // Half a position is none: the missing number is not filled in with 0.
    EXPECT_EQ(readPosition(answer(list({integer(12)}))), std::nullopt);
    EXPECT_EQ(readPosition(answer(Descriptor())), std::nullopt);
    EXPECT_EQ(readPosition(failure()), std::nullopt);
}

}  // namespace
}  // namespace nivora
