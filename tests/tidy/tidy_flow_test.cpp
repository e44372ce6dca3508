/*
 * Drives the whole tidy flow against a test rig: files are put on a desktop, a report gives the
 * flow their ages, and a double click or menu shake then leads to a question, a note or a move.
 * Time passes only when a test advances the clock, so delayed work and waiting periods can be
 * checked to a fraction of a second. Results are read from the panels, the settings and the files
 * on disk. The later tests add screen overlays that record the scripts for flying icons, which
 * come before the files move.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

#include "support/tidy_flow_rig.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

class TidyFlowTest : public ::testing::Test, public test::TidyFlowRig {
  protected:
    // Old files on the desktop and in the report.
    void oldFiles(const std::vector<std::string>& names) {
        std::vector<std::pair<std::string, double>> aged;
        for (const auto& n : names) {
            // The file on disk and its entry in the report need the same name: the flow picks by
            // the reported age, then moves the real file.
            put(n, 40);
            aged.push_back({n, 40});
        }
        report(aged);
    }
    // This is the double-click route. Calling flow->shake() directly stands for the menu, which
    // gets past the hourly silences.
    void doubleClick() { flow->tidyOldFiles(false); }
    // Tidies and undos finish as the clock moves, so checks on the disk or on the closing note
    // belong after this call.
    void settle() { clock.advance(1); }
};

TEST_F(TidyFlowTest, ShakesWithinSixSecondsDoNothing) {
    oldFiles({"a.pdf"});
    doubleClick();
    EXPECT_EQ(panels.shownCount, 1);
    // The question is closed without an answer, so the silence that "Not now" brings does not
    // start and the gap alone is tested.
    panels.close();
    clock.advance(3);
    doubleClick();
    flow->shake();
    EXPECT_EQ(panels.shownCount, 1) << "no question, no note";
    clock.advance(3);
    doubleClick();
    EXPECT_EQ(panels.shownCount, 1) << "exactly 6 s is not enough";
    // Now 6.5 s after the first shake, but only 0.5 s after the last ignored one. Ignored shakes
    // therefore must not restart the gap.
    clock.advance(0.5);
    doubleClick();
    EXPECT_EQ(panels.shownCount, 2);
}

TEST_F(TidyFlowTest, AShakeSevenSecondsAfterANoteIsHandled) {
    report({});
    doubleClick();
    EXPECT_EQ(shown(), "Nothing to tidy on your desktop");
    clock.advance(7);
    oldFiles({"a.pdf"});
    // The note shown 7 s ago does not hold back a question, although a second such note from a
    // double click would have to wait an hour.
    doubleClick();
    EXPECT_EQ(panels.front()->labels[0].text, "Move 1 old file into “Nivora”?");
}

TEST_F(TidyFlowTest, WithTidyingOffAShakeOnlyStirs) {
    settings["tidyOn"] = false;
    oldFiles({"a.pdf"});
    flow->shake();
    EXPECT_EQ(stirs, 1);
    EXPECT_EQ(panels.shownCount, 0);
    settings["tidyOn"] = true;
    wallpaperOff = true;
    flow->shake();
    EXPECT_EQ(panels.shownCount, 0);
}

TEST_F(TidyFlowTest, NotNowSilencesDoubleClicksForAnHour) {
    oldFiles({"a.pdf"});
    doubleClick();
    panels.press("Not now");
    // Ten seconds is past the six-second shake gap, so what keeps this double click quiet is the
    // answer "Not now".
    clock.advance(10);
    doubleClick();
    EXPECT_EQ(panels.shownCount, 1);
    clock.advance(10);
    flow->shake();
    EXPECT_EQ(panels.shownCount, 2) << "the menu asks at once";
    panels.press("Not now");
    // One second more than an hour since the second "Not now", and so past the first one too.
    clock.advance(3601);
    doubleClick();
    EXPECT_EQ(panels.shownCount, 3);
}

TEST_F(TidyFlowTest, NeverTurnsTidyingOff) {
    oldFiles({"a.pdf"});
    doubleClick();
    panels.press("Just shake, never tidy");
    EXPECT_EQ(settings["tidyOn"], Value(false));
    EXPECT_EQ(shown(),
              "Shaking now only stirs the snow. Tidying is in ❄️ → When I shake the globe.");
    clock.advance(10);
    flow->shake();
    // The two panels are the question and the note that followed the answer; this later shake adds
    // none.
    EXPECT_EQ(panels.shownCount, 2);
    EXPECT_TRUE(fs::exists(desktop("a.pdf")));
}

TEST_F(TidyFlowTest, NotesWhenNothingIsOldEnough) {
    settings["tidyDays"] = 30.0;
    const std::pair<double, std::string> cases[] = {
        {12.7, "Nothing to tidy: only files older than 30 days move. Your oldest is 12 days."},
        {1.5, "Nothing to tidy: only files older than 30 days move. Your oldest is 1 day."},
        {0.4,
         "Nothing to tidy: only files older than 30 days move. Your oldest is less than a day."},
    };
    // Ages are cut to whole days, not rounded: 12.7 reads as 12 days, 1.5 as "1 day", and 0.4 as
    // less than a day. Mail.app and Nivora are 90 days old but do not count as the oldest, since a
    // tidy would not take them.
    for (const auto& [age, text] : cases) {
        report({{"young.pdf", age}, {"Mail.app", 90}, {"Nivora", 90}});
        // Seven seconds clears the shake gap, so each case gets its own note.
        clock.advance(7);
        flow->shake();
        EXPECT_EQ(shown(), text);
    }
    // The last report is still there, but an unreadable folder takes precedence over the note
    // about ages.
    icons.setFolder(DesktopFolder::unreadable);
    clock.advance(7);
    flow->shake();
    EXPECT_EQ(
        shown(),
        "Nivora can't read the Desktop folder, so it has no file dates. The ❄️ menu opens "
        "its parent.");
}

TEST_F(TidyFlowTest, OldestDaysLeavesOutWhatATidyCannotTake) {
    ui.engine().setPinned({"kept.txt"});
    buried = {"buried.txt"};
    // Each name is ruled out for a different reason: pinned, buried, an app, and the tidy folder
    // itself in another case. If one of them counted, the note would speak of a 20-day-old file.
    report({{"kept.txt", 20}, {"buried.txt", 20}, {"App.app", 20}, {"nivora", 20}});
    EXPECT_EQ(flow->oldestDays(), std::nullopt);
    clock.advance(7);
    flow->shake();
    EXPECT_EQ(shown(), "Nothing to tidy on your desktop");
}

TEST_F(TidyFlowTest, TheQuietNoteShowsOncePerHourFromDoubleClicks) {
    report({});
    doubleClick();
    EXPECT_EQ(panels.shownCount, 1);
    // Ten minutes is past the shake gap but within the hour, so the double click adds no second
    // note.
    clock.advance(600);
    doubleClick();
    EXPECT_EQ(panels.shownCount, 1);
    clock.advance(10);
    flow->shake();
    clock.advance(10);
    flow->shake();
    EXPECT_EQ(panels.shownCount, 3) << "from the menu always";
}

// The Desktop set to another folder while running: tidies take its files into its own tidy
// folder, and the undo brings each tidy's files back to the folder they left.
TEST_F(TidyFlowTest, ADesktopSetElsewhereIsTidiedThereAndEachUndoGoesBackWhereItCameFrom) {
    // Copied, because paths.desktop is reassigned below while the first folder must still be
    // checked.
    const fs::path first = paths.desktop;
    oldFiles({"a.pdf"});
    doubleClick();
    // This answer also stores the consent, which is why the second double click below moves b.pdf
    // without a question.
    panels.press("Move them");
    settle();
    ASSERT_TRUE(fs::exists(first / "Nivora/a.pdf"));

    paths.desktop = home / "Bureau";
    fs::create_directory(paths.desktop);
    // The flow has to be told about the new folder before the next report and tidy, so that both
    // work on it.
    flow->follow(paths.desktop);
    oldFiles({"b.pdf"});
    EXPECT_EQ(flow->tidyFolderPath(), (paths.desktop / "Nivora").string());
    clock.advance(10);  // past the shake gap
    doubleClick();
    settle();
    EXPECT_EQ(shown(), "1 old file moved to Nivora");
    EXPECT_TRUE(fs::exists(desktop("Nivora/b.pdf")));
    EXPECT_FALSE(fs::exists(first / "Nivora/b.pdf"));

    // Undo takes the latest tidy first: b.pdf returns to the new desktop, then the second undo
    // returns a.pdf to the old one. Each tidy's own origin counts, not the current desktop.
    flow->undoTidy();
    settle();
    EXPECT_TRUE(fs::exists(desktop("b.pdf")));
    flow->undoTidy();
    settle();
    EXPECT_TRUE(fs::exists(first / "a.pdf")) << "back where it was tidied from";
    EXPECT_FALSE(fs::exists(desktop("a.pdf")));
}

TEST_F(TidyFlowTest, MoveThemTidiesAndUndoBringsBack) {
    oldFiles({"a.pdf", "b.png", "c.txt"});
    doubleClick();
    panels.press("Move them");
    // Consent is stored as soon as the button is pressed, before the clock lets the move finish.
    EXPECT_TRUE(defaults.boolValue("tidyConfirmed"));
    settle();
    EXPECT_EQ(shown(), "3 old files moved to Nivora");
    EXPECT_TRUE(fs::exists(desktop("Nivora/b.png")));
    EXPECT_FALSE(fs::exists(desktop("b.png")));
    EXPECT_EQ(workspace.customIcons.count(desktop("Nivora")), 1u) << "the folder gets its icon";

    panels.press("Undo");
    settle();
    EXPECT_EQ(shown(), "3 files back on the desktop");
    EXPECT_TRUE(fs::exists(desktop("b.png")));

    // The undo above used up the tidy's entry, so there is nothing left for a second one.
    flow->undoTidy();
    settle();
    EXPECT_EQ(shown(), "Nothing to undo");
}

TEST_F(TidyFlowTest, ConfirmedTidiesWithoutAsking) {
    defaults.set("tidyConfirmed", true);
    oldFiles({"a.pdf"});
    doubleClick();
    settle();
    EXPECT_EQ(shown(), "1 old file moved to Nivora");
    ASSERT_EQ(panels.front()->buttons.size(), 1u);
}

// An immutable file cannot be moved, even by root; false where the file system has no such flag.
bool setImmutable(const fs::path& file, bool on) {
    const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    int flags = 0;
    bool done = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    // The current flags are read first, so that only the immutable bit changes. If opening or
    // reading failed, done is already false and the && below keeps the zero value from being
    // written.
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) close(fd);
    return done;
}

TEST_F(TidyFlowTest, APartialTidySaysWhatCouldNotMove) {
    defaults.set("tidyConfirmed", true);
    oldFiles({"Report.pdf", "Report 2.pdf", "c.txt"});
    // Setting this flag needs a privilege as well as a file system that supports it, so the test
    // is skipped where either is lacking.
    if (!setImmutable(desktop("c.txt"), true)) GTEST_SKIP() << "no immutable files here";
    doubleClick();
    settle();
    // An immutable file cannot be deleted either. The flag is cleared before the checks, since
    // at(0) below throws if there is no button.
    setImmutable(desktop("c.txt"), false);
    EXPECT_EQ(shown(), "2 moved to Nivora, 1 could not move");
    EXPECT_EQ(panels.front()->buttons.at(0).title, "Undo");
}

TEST_F(TidyFlowTest, ATidyThatMovesNothingSaysSo) {
    defaults.set("tidyConfirmed", true);
    oldFiles({"a.pdf"});
    ui.engine().setPinned({});
    // The report still names a.pdf after the file is gone, so the tidy starts and then finds
    // nothing it can move.
    fs::remove(desktop("a.pdf"));
    doubleClick();
    settle();
    EXPECT_EQ(shown(), "Could not move the old files");
}

TEST_F(TidyFlowTest, AnUndoRightAfterATidyWaitsForIt) {
    oldFiles({"a.pdf", "b.pdf"});
    // Calling runTidy directly passes over the question. The clock does not move before undoTidy,
    // so the undo has to queue behind the tidy; run at once, it would find nothing to undo.
    flow->runTidy({"a.pdf", "b.pdf"});
    flow->undoTidy();
    settle();
    EXPECT_EQ(shown(), "2 files back on the desktop");
    EXPECT_TRUE(fs::exists(desktop("a.pdf")));
}

TEST_F(TidyFlowTest, UndoWithAnEmptyJournal) {
    flow->undoTidy();
    settle();
    EXPECT_EQ(shown(), "Nothing to undo");
}

TEST_F(TidyFlowTest, FoldersGoOnlyWhenFoldersAge) {
    defaults.set("tidyConfirmed", true);
    put("Old folder/", 40);
    put("a.pdf", 40);
    report({{"Old folder/", 40}, {"a.pdf", 40}});
    settings["ageFolders"] = false;
    doubleClick();
    settle();
    EXPECT_TRUE(fs::exists(desktop("Old folder")));
    // No new report comes in between, so the setting is read again for each tidy. The move of
    // a.pdf belongs to the first round, which left the folder alone.
    settings["ageFolders"] = true;
    clock.advance(7);
    doubleClick();
    settle();
    EXPECT_TRUE(fs::exists(desktop("Nivora/Old folder")));
}

TEST_F(TidyFlowTest, TheFolderGetsItsExactNameBack) {
    home.write("Desktop/NIVORA/inside.txt", "kept");
    // Receiving a report is what triggers the rename, and the contents must come through it.
    report({{"NIVORA", 1}});
    EXPECT_EQ(test::readAll(desktop("Nivora/inside.txt")), "kept");
    EXPECT_FALSE(fs::exists(desktop("NIVORA")));
}

TEST_F(TidyFlowTest, TheFolderIconIsAppliedOncePerRun) {
    fs::create_directories(desktop("Nivora"));
    report({{"Nivora", 1}});
    EXPECT_EQ(workspace.customIcons.size(), 1u);
    // The record is emptied, not the flow's memory, so a second application of the icon would show
    // up here.
    workspace.customIcons.clear();
    report({{"Nivora", 1}});
    EXPECT_TRUE(workspace.customIcons.empty());
}

TEST_F(TidyFlowTest, MenuItemsWithTheirRepresentedObjects) {
    flow->chooseShakeMode(Value(false));
    EXPECT_EQ(settings["tidyOn"], Value(false));
    // Only a true boolean changes the mode; the text "true" and a missing value leave the setting
    // as it was. In the same way, revealFile ignores a number.
    flow->chooseShakeMode(Value("true"));
    flow->chooseShakeMode(std::nullopt);
    EXPECT_EQ(settings["tidyOn"], Value(false));
    flow->revealFile(Value("a.pdf"));
    flow->revealFile(Value(3));
    EXPECT_EQ(workspace.revealed, std::vector<fs::path>{desktop("a.pdf")});
}

// The flight: with an overlay, icons fly and the files move 0.2 s later.
class TidyFlightTest : public TidyFlowTest {
  protected:
    // One overlay covers a 1440 by 900 screen and collects its scripts. Consent is set in advance,
    // so a double click starts the tidy without a question.
    TidyFlightTest() {
        overlays = {{{0, 0, 1440, 900}, [this](const std::string& s) { scripts.push_back(s); }}};
        defaults.set("tidyConfirmed", true);
    }
};

TEST_F(TidyFlightTest, IconsFlyToTheFolderBeforeTheyMove) {
    // The folder exists and the report includes it, so its icon has a known place and the flight
    // need not wait.
    fs::create_directories(desktop("Nivora"));
    put("a.pdf", 40);
    report({{"Nivora", 1}, {"a.pdf", 40}});
    doubleClick();
    ASSERT_EQ(scripts.size(), 1u);
    // rfind with position 0 can match only at the start, so this checks the beginning of the
    // script.
    EXPECT_EQ(scripts[0].rfind("window.__fly({\"icons\":[{\"name\":\"a.pdf\",\"cx\":190.0,", 0),
              0u);
    EXPECT_NE(scripts[0].find("],\"tx\":100.0,\"ty\":100.0,\"ts\":64.0})"), std::string::npos);
    // 0.19 s is just short of the 0.2 s delay, and the next step brings it to 0.21 s.
    clock.advance(0.19);
    EXPECT_TRUE(fs::exists(desktop("a.pdf")));
    clock.advance(0.02);
    EXPECT_FALSE(fs::exists(desktop("a.pdf")));
}

TEST_F(TidyFlightTest, ReducedMotionMovesAtOnce) {
    // The first round turns on the app's own setting and the second the system's; either one alone
    // must stop the flight.
    for (int variant = 0; variant < 2; ++variant) {
        settings["reduceMotion"] = variant == 0;
        systemReduceMotion = variant == 1;
        const std::string name = "f" + std::to_string(variant) + ".pdf";
        put(name, 40);
        report({{name, 40}});
        EXPECT_FALSE(flow->canFly({name}));
        flow->runTidy({name});
        clock.runPending();
        EXPECT_FALSE(fs::exists(desktop(name)));
        EXPECT_TRUE(scripts.empty());
    }
}

TEST_F(TidyFlightTest, TheIconsFlyToWhereTheDesktopShowsTheNewFolder) {
    put("a.pdf", 40);
    report({{"a.pdf", 40}});
    doubleClick();
    // The folder is made at once, but its icon has no reported place yet, so the flight is held
    // back.
    EXPECT_TRUE(fs::is_directory(desktop("Nivora")));
    EXPECT_EQ(workspace.customIcons.count(desktop("Nivora")), 1u);
    clock.advance(1);
    EXPECT_TRUE(scripts.empty()) << "waiting for the folder's icon";
    // The new positions include the folder, which releases the flight at once, with 310, 40 as its
    // target.
    place({{"a.pdf", {100, 100}}, {"Nivora", {310, 40}}});
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_NE(scripts[0].find("\"tx\":310.0,\"ty\":40.0"), std::string::npos);
    clock.advance(1.5);
    EXPECT_TRUE(fs::exists(desktop("Nivora/a.pdf")));
}

TEST_F(TidyFlightTest, AFolderThatNeverShowsSendsIconsToTheCorner) {
    put("a.pdf", 40);
    report({{"a.pdf", 40}});
    doubleClick();
    clock.advance(2);
    EXPECT_TRUE(scripts.empty());
    // The wait ends between 2 and 2.2 s. The icons then head for a point 68 in from the right edge
    // (1440 - 1372) and 88 down from the top.
    clock.advance(0.2);
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_NE(scripts[0].find("\"tx\":1372.0,\"ty\":88.0"), std::string::npos);
}

TEST_F(TidyFlightTest, OnlyIconsStrictlyInsideAScreenFly) {
    // The second screen's top is 200 below the main screen's.
    screens.screens.push_back(Screen{{1440, 200, 800, 600}, {1440, 200, 800, 600}, 1});
    std::vector<std::string> seen2;
    overlays.push_back({{1440, 200, 800, 600}, [&](const std::string& s) { seen2.push_back(s); }});
    place({{"edge.pdf", {0, 300}},
           {"inside.pdf", {50, 60}},
           {"dup.pdf", {1500, 250}},
           {"dup.pdf", {60, 60}},
           {"right.pdf", {1600, 400}}});
    // edge.pdf has x = 0, which lies on the border and not inside, and gone.pdf has no icon, so
    // neither flies. The call still succeeds because others do.
    EXPECT_TRUE(flow->flyIcons({"edge.pdf", "inside.pdf", "dup.pdf", "right.pdf", "gone.pdf"},
                               Point{700, 20}));
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_EQ(scripts[0].find("edge.pdf"), std::string::npos);
    EXPECT_NE(scripts[0].find("{\"name\":\"inside.pdf\",\"cx\":50.0,\"cy\":60.0,"),
              std::string::npos);
    EXPECT_NE(scripts[0].find("\"tx\":700.0,\"ty\":20.0"), std::string::npos);
    ASSERT_EQ(seen2.size(), 1u);
    EXPECT_NE(seen2[0].find("{\"name\":\"dup.pdf\",\"cx\":60.0,\"cy\":50.0,"), std::string::npos)
        << "a name twice flies from its first icon";
    EXPECT_NE(seen2[0].find("{\"name\":\"right.pdf\",\"cx\":160.0,\"cy\":200.0,"),
              std::string::npos);
    // Every screen gets positions relative to its own top left corner. For the second that gives
    // 700 - 1440 = -740 and 20 - 200 = -180, so a target on another screen can be negative.
    EXPECT_NE(seen2[0].find("\"tx\":-740.0,\"ty\":-180.0"), std::string::npos);
}

TEST_F(TidyFlightTest, AtMostFortyIconsPerScreen) {
    std::vector<std::pair<std::string, Point>> shown;
    std::vector<std::string> names;
    // The icons run from x = 10 to x = 990 at y = 300, all inside the screen, so the limit alone
    // leaves some out. The first forty names, f0 to f39, are kept.
    for (int i = 0; i < 50; ++i) {
        names.push_back("f" + std::to_string(i) + ".txt");
        shown.push_back({names.back(), {10.0 + i * 20, 300}});
    }
    place(shown);
    flow->flyIcons(names, std::nullopt);
    ASSERT_EQ(scripts.size(), 1u);
    EXPECT_NE(scripts[0].find("\"f39.txt\""), std::string::npos);
    EXPECT_EQ(scripts[0].find("\"f40.txt\""), std::string::npos);
    std::size_t count = 0;
    // Moving on by one after each hit keeps the search from finding the same place again.
    for (std::size_t at = 0; (at = scripts[0].find("\"name\":", at)) != std::string::npos; ++at)
        ++count;
    EXPECT_EQ(count, 40u);
}

TEST_F(TidyFlightTest, NothingFliesWithoutOverlaysOrNames) {
    report({{"a.pdf", 40}});
    // Overlays are present here, so the empty list of names is what stops the flight; below it is
    // the lack of overlays.
    EXPECT_FALSE(flow->flyIcons({}, std::nullopt));
    overlays.clear();
    EXPECT_FALSE(flow->canFly({"a.pdf"}));
    EXPECT_FALSE(flow->flyIcons({"a.pdf"}, std::nullopt));
}

}  // namespace
}  // namespace nivora
