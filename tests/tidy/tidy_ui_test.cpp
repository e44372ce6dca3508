/*
 * Drives TidyUI without a display: a call such as toast(), confirmTidy() or showWelcome() puts a
 * panel layout into RecordingPanels, and the tests read the front one or press its buttons. Time
 * moves only when a test advances the virtual clock, so the hiding of toasts is checked to a tenth
 * of a second. The selected names and the pointer come from fixture fields through callbacks, and
 * a test sets them before the call that reads them. Expected frames are written as sums from the
 * middle and the edges of a 1440 by 900 screen.
 */
#include "tidy/tidy_ui.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "base/translation.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "support/fixed_screens.hpp"
#include "support/recording_panels.hpp"
#include "support/temp_dir.hpp"

namespace nivora {
namespace {

class TidyUITest : public ::testing::Test {
  protected:
    // The two callbacks capture the fixture and read its fields when they are called, so a test
    // can change the selection or the pointer after the TidyUI is built.
    TidyUITest()
        : paths(test::homePaths(home)),
          ui(panels, clock, screens, paths,
             {.selectedNames = [this] { return selection; },
              .pointer = [this] { return pointer; }}) {}

    // Finds a button of the front panel by its exact title. The reference points into that panel's
    // layout, so use it before another call replaces or closes the panel.
    const PanelButton& button(const std::string& title) const {
        for (const auto& b : panels.front()->buttons)
            if (b.title == title) return b;
        // A missing title ends the test with that title as the message, where returning some other
        // button would let it go on with wrong values.
        throw std::logic_error(title);
    }

    test::TempDir home;
    Paths paths;
    VirtualClock clock;
    test::FixedScreens screens;
    test::RecordingPanels panels;
    std::vector<std::string> selection;
    std::optional<Point> pointer;  // nowhere
    // Declared last: it is built from the members above and its callbacks read them, so it must be
    // constructed after them and destroyed before them.
    TidyUI ui;
};

// The widths add up around the text: with Undo, 18 + 210 ends at 228, the button runs from 234 to
// 314, and 16 remain of the 330. Without it the panel shrinks to 270, and a label of 234 leaves 18
// on either side.
TEST_F(TidyUITest, ToastLayoutWithAndWithoutUndo) {
    ui.toast("3 old files moved to Nivora", true, [] {});
    const PanelLayout* p = panels.front();
    EXPECT_EQ(p->style, PanelStyle::toast);
    EXPECT_EQ(p->frame, (Rect{720 - 165, 900 - 120 - 52, 330, 52})) << "120 above the bottom";
    EXPECT_EQ(p->labels.at(0), (PanelLabel{{18, 16, 210, 20},
                                           "3 old files moved to Nivora",
                                           14,
                                           FontWeight::medium,
                                           TextColor::label,
                                           false}));
    EXPECT_EQ(button("Undo").frame, (Rect{234, 11, 80, 30}));

    ui.toast("Nothing to undo", false);
    // Fetched again, because the second toast replaced the panel the old pointer belonged to.
    p = panels.front();
    EXPECT_EQ(panels.visibleCount(), 1u) << "a newer toast replaces the old at once";
    EXPECT_EQ(p->frame, (Rect{720 - 135, 900 - 120 - 52, 270, 52}));
    EXPECT_EQ(p->labels.at(0).frame.width, 234);
    EXPECT_TRUE(p->buttons.empty());
}

// A toast with Undo stays for 8 seconds: it is still there at 7.9 and gone at 8.0.
TEST_F(TidyUITest, ToastsHideAfterTheirTime) {
    ui.toast("with undo", true, [] {});
    clock.advance(7.9);
    EXPECT_EQ(panels.visibleCount(), 1u);
    clock.advance(0.1);
    EXPECT_EQ(panels.visibleCount(), 0u);

    ui.toast("plain", false);
    clock.advance(2);
    ui.toast("with undo again", true, [] {});
    // Now 3.5 seconds after the plain toast but only 1.5 after the one that replaced it. The next
    // steps take the newer toast to 4.4 seconds, still shown, and to 8.0, hidden.
    clock.advance(1.5);
    EXPECT_EQ(panels.frontText(), "with undo again") << "the first toast's timer was stopped";
    clock.advance(2.9);
    EXPECT_EQ(panels.visibleCount(), 1u);
    clock.advance(3.6);
    EXPECT_EQ(panels.visibleCount(), 0u);
}

// The undo action is held apart from the panel: toastUndo() still runs it after the toast has
// gone, and running it uses it up, so the second call does nothing.
TEST_F(TidyUITest, UndoRunsOnceAndSurvivesTheTimer) {
    int undone = 0;
    ui.toast("moved", true, [&] { ++undone; });
    // Past the 8 seconds of a toast with Undo, so no panel is left to press.
    clock.advance(9);
    ui.toastUndo();
    ui.toastUndo();
    EXPECT_EQ(undone, 1);
    ui.toast("moved", true, [&] { ++undone; });
    // The button takes the same action and also closes the toast at once, without waiting for the
    // timer.
    panels.press("Undo");
    EXPECT_EQ(undone, 2);
    EXPECT_EQ(panels.visibleCount(), 0u);
}

// At most six names are listed and a seventh row counts the rest. The height is 196 plus 18 for
// each row: 196 + 7 * 18 = 322 for eight names.
TEST_F(TidyUITest, QuestionForEightNames) {
    std::vector<std::string> names;
    for (int i = 1; i <= 8; ++i) names.push_back("file" + std::to_string(i) + ".pdf");
    ui.confirmTidy(names, 30, [](TidyAnswer) {});
    const PanelLayout* p = panels.front();
    const double h = 322;
    EXPECT_EQ(p->frame, (Rect{720 - 260, 450 - h / 2 - 40, 520, h})) << "40 above the middle";
    EXPECT_FALSE(p->activatesApp);
    // Eleven labels: three above the list (0 to 2), six names (3 to 8), the row "and 2 more" (9)
    // and one line below the list (10).
    ASSERT_EQ(p->labels.size(), 11u);
    EXPECT_EQ(p->labels[0].text, "Move 8 old files into “Nivora”?");
    EXPECT_EQ(p->labels[0].frame, (Rect{24, 26, 472, 24}));
    EXPECT_EQ(p->labels[1].text, "Shaking tidies files you haven't opened or changed for 30 days.");
    EXPECT_EQ(p->labels[3].text, "•  file1.pdf");
    EXPECT_EQ(p->labels[3].frame, (Rect{30, 108, 460, 16}));
    EXPECT_EQ(p->labels[8].text, "•  file6.pdf");
    EXPECT_EQ(p->labels[9].text, "and 2 more");
    EXPECT_EQ(p->labels[9].frame.y, 108 + 6 * 18);
    EXPECT_EQ(p->labels[9].color, TextColor::tertiaryLabel);
    // The last line and the buttons are placed from the bottom edge, so they move down with the
    // list: here to 250 and 276.
    EXPECT_EQ(p->labels[10].frame, (Rect{24, h - 72, 472, 14}));
    EXPECT_EQ(button("Move them").key, ButtonKey::returnKey);
    EXPECT_EQ(button("Not now").key, ButtonKey::escape);
    EXPECT_EQ(button("Just shake, never tidy").frame, (Rect{20, h - 46, 180, 32}));
}

// Longer titles push the buttons apart and widen the panel, never into each other.
TEST_F(TidyUITest, QuestionButtonsMakeRoomForLongerTitles) {
    setenv("LC_ALL", "C.UTF-8", 1);
    for (const char* language : {"", "de", "fr", "es"}) {
        setenv("LANGUAGE", language, 1);
        startTranslation(std::string(NIVORA_BINARY_DIR) + "/locale");
        ui.confirmTidy({"a.pdf"}, 30, [](TidyAnswer) {});
        const PanelLayout* p = panels.front();
        ASSERT_EQ(p->buttons.size(), 3u);
        // The buttons are stored from right to left: the first is the rightmost, "Move them", and
        // the last the leftmost.
        const Rect never = p->buttons[2].frame, later = p->buttons[1].frame,
                   move = p->buttons[0].frame;
        // Read from left to right: a margin of at least 20, gaps of at least 16 and 6 between the
        // buttons, a margin of at least 24, and a panel that may grow but not fall below 520.
        EXPECT_GE(never.x, 20) << language;
        EXPECT_LE(never.right() + 16, later.x) << language << " " << p->buttons[2].title;
        EXPECT_LE(later.right() + 6, move.x) << language << " " << p->buttons[1].title;
        EXPECT_LE(move.right() + 24, p->frame.width) << language;
        EXPECT_GE(p->frame.width, 520);
    }
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    startTranslation(std::string(NIVORA_BINARY_DIR) + "/locale");
    ui.confirmTidy({"a.pdf"}, 30, [](TidyAnswer) {});
    // The English titles fit the smallest panel: 386 + 110 + 24 is 520. With one name the height
    // is 196 + 18 = 214.
    EXPECT_EQ(button("Move them").frame, (Rect{386, 214 - 46, 110, 32})) << "as before in English";
}

TEST_F(TidyUITest, QuestionForOneNameIsSingular) {
    ui.confirmTidy({"a.pdf"}, 7, [](TidyAnswer) {});
    EXPECT_EQ(panels.front()->labels[0].text, "Move 1 old file into “Nivora”?");
    // One name takes one row and needs no row for a remainder.
    EXPECT_EQ(panels.front()->frame.height, 196 + 18);
}

// The question lists names as GTK can show them: never bytes that are not UTF-8, never a name
// reordered by its own direction controls.
TEST_F(TidyUITest, TheQuestionShowsNamesInTheOrderOfTheirBytes) {
    // U+202E is the right-to-left override, which would make the rest of the name read backwards.
    // The byte E9 starts a longer sequence in UTF-8, but a full stop follows it. Each becomes one
    // U+FFFD, and the letters around it stay as they are.
    ui.confirmTidy({"\u202Etxt.exe", "caf\xe9.txt"}, 30, [](TidyAnswer) {});
    EXPECT_EQ(panels.front()->labels[3].text, "•  \uFFFDtxt.exe");
    EXPECT_EQ(panels.front()->labels[4].text, "•  caf\uFFFD.txt");
}

TEST_F(TidyUITest, KeysAnswerTheQuestion) {
    const std::pair<ButtonKey, TidyAnswer> cases[] = {{ButtonKey::returnKey, TidyAnswer::move},
                                                      {ButtonKey::escape, TidyAnswer::notNow}};
    for (const auto& [key, expected] : cases) {
        std::vector<TidyAnswer> answers;
        ui.confirmTidy({"a"}, 30, [&](TidyAnswer a) { answers.push_back(a); });
        std::function<void()> action;  // run after the loop: it frees the panel's buttons
        for (const auto& b : panels.front()->buttons)
            if (b.key == key) action = b.action;
        // If no button has the key, the function is still empty, and calling it would throw.
        ASSERT_TRUE(action);
        action();
        // Comparing the whole vector also catches an answer given twice.
        EXPECT_EQ(answers, std::vector<TidyAnswer>{expected});
        EXPECT_EQ(panels.visibleCount(), 0u);
    }
}

// Only one question is open at a time. The replaced one's callback is not run, not even with "not
// now", so a caller can't count on getting an answer.
TEST_F(TidyUITest, ANewerQuestionDropsTheUnansweredOne) {
    std::vector<std::string> calls;
    ui.confirmTidy({"a"}, 30, [&](TidyAnswer) { calls.push_back("first"); });
    ui.confirmTidy({"b"}, 30, [&](TidyAnswer) { calls.push_back("second"); });
    EXPECT_EQ(panels.visibleCount(), 1u);
    panels.press("Just shake, never tidy");
    EXPECT_EQ(calls, std::vector<std::string>{"second"});
    // Answers from outside the panel, as its button would. With the question already answered
    // there is no callback left to run.
    ui.tidyYes();
    EXPECT_EQ(calls.size(), 1u) << "an answer is consumed";
}

// Closing differs from Escape: Escape answers notNow, while a panel closed from outside leaves the
// callback uncalled.
TEST_F(TidyUITest, ClosingTheQuestionAnswersNothing) {
    int calls = 0;
    ui.confirmTidy({"a"}, 30, [&](TidyAnswer) { ++calls; });
    panels.close();
    EXPECT_EQ(calls, 0);
}

TEST_F(TidyUITest, FirstWelcome) {
    int done = 0;
    // The first welcome gets no status callback, so nothing here may depend on having one. The
    // last argument runs when Continue is pressed.
    ui.showWelcome(true, nullptr, [&] { ++done; });
    const PanelLayout* p = panels.front();
    EXPECT_TRUE(p->activatesApp);
    EXPECT_EQ(p->labels[0].text, "Welcome to Nivora");
    EXPECT_EQ(p->buttons.size(), 1u);
    panels.press("Continue");
    EXPECT_EQ(done, 1);
    EXPECT_EQ(panels.visibleCount(), 0u);
}

// Again from the menu, the panel says what stands in the way: the icon layer off, the Desktop
// folder unreadable. Nothing is to be allowed, so no button leads to a settings pane.
TEST_F(TidyUITest, WelcomeFromTheMenuSaysWhatStandsInTheWay) {
    const struct {
        PermissionStatus status;
        const char* shown;
        const char* absent;
    } cases[] = {
        {{.icons = true, .desktop = true}, "✓  Desktop folder: read", "⚠︎"},
        {{.icons = false, .desktop = true}, "⚠︎  Desktop icons: off", "can't be read"},
        {{.icons = true, .desktop = false}, "⚠︎  Desktop folder can't be read", "icons: off"},
        {{.icons = true, .desktop = true, .hotKeys = true}, "✓  Desktop icons", "Hot keys"},
        // On Wayland, where no program has keys for the whole desktop.
        {{.icons = true, .desktop = true, .hotKeys = false},
         "⚠︎  Hot keys: set in the compositor (see \"man nivora\")",
         "can't be read"},
    };
    for (const auto& c : cases) {
        // The status is handed over as a callback, and the last argument is empty: Close must
        // still work with nothing to run afterwards.
        ui.showWelcome(false, [&] { return c.status; }, {});
        const std::string texts = panels.frontText();
        EXPECT_NE(texts.find(c.shown), std::string::npos) << texts;
        EXPECT_EQ(texts.find(c.absent), std::string::npos) << texts;
        // Exactly one button, whatever the status: a problem is told in the text and brings no
        // button of its own.
        ASSERT_EQ(panels.front()->buttons.size(), 1u);
        // Every line stands above the button.
        for (const auto& label : panels.front()->labels)
            EXPECT_LE(label.frame.bottom(), panels.front()->buttons[0].frame.y) << label.text;
        panels.press("Close");
        EXPECT_EQ(panels.visibleCount(), 0u);
    }
}

// From the menu the panel tells how the monitors share the globe; in a GNOME Wayland session
// also that the hot keys and the tray need GNOME's help. Every text keeps clear of the others
// and of the button as the panel grows, the hot keys' line of other Wayland sessions too.
TEST_F(TidyUITest, HowItWorksTellsOfTheMonitorsAndOfGnomeOnWayland) {
    for (const PermissionStatus status :
         {PermissionStatus{}, PermissionStatus{.throughXwayland = true},
          PermissionStatus{.hotKeys = false}}) {
        const bool xwayland = status.throughXwayland;
        SCOPED_TRACE(std::string(xwayland ? "Xwayland" : "") +
                     (status.hotKeys ? "" : "no hot keys"));
        ui.showWelcome(false, [&] { return status; }, {});
        const PanelLayout& p = *panels.front();
        const std::string texts = panels.frontText();
        EXPECT_NE(texts.find("Each monitor has its own globe"), std::string::npos) << texts;
        // Compared as two truth values, so each text must be there in the Xwayland case and must
        // be missing in the other two.
        for (const char* gnome : {"through Xwayland", "Set up keyboard shortcuts", "AppIndicator"})
            EXPECT_EQ(texts.find(gnome) != std::string::npos, xwayland) << gnome;
        // Relies on the labels being stored from top to bottom: each must start at or below the
        // end of the one before it.
        for (std::size_t i = 1; i < p.labels.size(); ++i)
            EXPECT_GE(p.labels[i].frame.y, p.labels[i - 1].frame.bottom()) << p.labels[i].text;
        ASSERT_EQ(p.buttons.size(), 1u);
        EXPECT_LE(p.labels.back().frame.bottom(), p.buttons[0].frame.y);
        // Together with the check above, this shows that the panel grows with its text: the button
        // keeps 16 below it and the last label still ends above it.
        EXPECT_EQ(p.buttons[0].frame.bottom(), p.frame.height - 16);
        panels.press("Close");
    }
    ui.showWelcome(true, nullptr, {});
    EXPECT_EQ(panels.frontText().find("Each monitor"), std::string::npos)
        << "the first welcome stays short";
}

// Linux names what a user reads: no macOS word in any panel.
TEST_F(TidyUITest, PanelsNameLinuxThings) {
    ui.showWelcome(true, nullptr, {});
    std::string texts = panels.frontText();
    // Both flags are off so that the warning lines are among the texts searched.
    ui.showWelcome(false, [] { return PermissionStatus{.icons = false, .desktop = false}; }, {});
    texts += panels.frontText();
    for (const auto& b : panels.front()->buttons) texts += b.title;
    ui.confirmTidy({"a.txt"}, 30, [](TidyAnswer) {});
    texts += panels.frontText();
    for (const char* mac : {"macOS", "System Settings", "Finder", "menu bar", "Dock", "Command",
                            "Automation", "Mac", "permission", "will ask"})
        EXPECT_EQ(texts.find(mac), std::string::npos) << mac;
}

TEST_F(TidyUITest, KeepingTheSelectionOutAddsToTheList) {
    selection = {"a.pdf", "Folder", "c"};
    ui.pinSelection();
    // The selection goes into a set, so its order does not matter and a name pinned twice would be
    // kept once.
    EXPECT_EQ(ui.engine().pinned(), (std::set<std::string>{"Folder", "a.pdf", "c"}));
    EXPECT_EQ(panels.frontText(), "3 will stay on the desktop");

    selection = {"single.txt"};
    ui.pinSelection();
    EXPECT_EQ(ui.engine().pinned().size(), 4u) << "added to, not replaced";
    // The toast counts the names of this selection, 1, and not the 4 now in the list.
    EXPECT_EQ(panels.frontText(), "1 will stay on the desktop");
}

TEST_F(TidyUITest, KeepingOutNothing) {
    selection = {};
    // An empty selection gives a hint in place of "0 will stay", and the list is left alone.
    ui.pinSelection();
    EXPECT_EQ(panels.frontText(), "Select icons on the desktop first");
    EXPECT_TRUE(ui.engine().pinned().empty());
}

TEST_F(TidyUITest, UnpinAll) {
    ui.engine().setPinned({"a"});
    ui.unpinAll();
    EXPECT_TRUE(ui.engine().pinned().empty());
    EXPECT_EQ(panels.frontText(), "Nothing is kept out any more");
}

// With two monitors each panel shows in the middle of the one holding the pointer, the main one
// when the pointer is on neither or unknown.
TEST_F(TidyUITest, PanelsShowOnTheScreenOfThePointer) {
    // Joins the right edge of the first screen but covers only y from 100 to 868, which leaves a
    // strip above it that belongs to no screen.
    screens.screens.push_back(Screen{{1440, 100, 1024, 768}, {1440, 100, 1024, 768}, 1});
    const struct {
        std::optional<Point> pointer;
        double middle;  // of the screen the panels show on
    } cases[] = {
        {Point{2000, 500}, 1440 + 512},
        {Point{1439, 10}, 720},
        {Point{1500, 50}, 720},  // above the second screen, which starts lower
        {std::nullopt, 720},
    };
    for (const auto& c : cases) {
        pointer = c.pointer;
        // Marks a failure with the pointer's x, or -1 for the row without a pointer.
        SCOPED_TRACE(c.pointer ? c.pointer->x : -1);
        ui.confirmTidy({"a.txt"}, 30, [](TidyAnswer) {});
        EXPECT_EQ(panels.front()->frame.centre().x, c.middle) << "the question";
        ui.toast("3 old files moved to Nivora", true, [] {});
        EXPECT_EQ(panels.front()->frame.centre().x, c.middle) << "the toast";
        ui.showWelcome(false, nullptr, {});
        EXPECT_EQ(panels.front()->frame.centre().x, c.middle) << "the welcome";
    }
    pointer = Point{2000, 500};
    ui.toast("at the bottom", false);
    // 748, where the same toast on the main screen would end at 780: the height is taken from the
    // second screen's own bottom edge.
    EXPECT_EQ(panels.front()->frame.bottom(), 100 + 768 - 120) << "of the second screen";
}

}  // namespace
}  // namespace nivora
