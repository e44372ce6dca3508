// The GTK panels on the virtual display, driven by keys as a user would: Return, Escape, typing
// into an alert's field; and the hints that keep them floating on every workspace.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <map>
#include <thread>

#include "platform/linux/desktop_stacking.hpp"
#include "platform/linux/gtk_panels.hpp"
#include "support/process.hpp"

// Last: Xlib's macros clash with names in the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace nivora {
namespace {

// Runs the main loop until the condition holds or the deadline passes.
bool loopUntil(const std::function<bool()>& condition, double seconds = 10) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        // FALSE makes each iteration return at once when nothing is pending, so this drains the
        // waiting events and the deadline is still looked at.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // One last look, so that a condition that came true during the final sleep still counts.
    return condition();
}

// Panels live in this process and are looked at from outside, through an X connection of the
// test's own. Nothing GTK does goes on unless the test runs the main loop, so every wait for a
// panel or an answer goes through loopUntil.
class GtkPanelsTest : public ::testing::Test {
  protected:
    // Once, before the first fixture object exists: the panels member is built with the fixture,
    // so SetUp would already be too late for this.
    static void SetUpTestSuite() { gtk_init(nullptr, nullptr); }
    void SetUp() override {
        x = XOpenDisplay(nullptr);
        // A window may go between listing and asking: the answer is then no window.
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    void TearDown() override { XCloseDisplay(x); }

    // The shown top-level window of this width; 0 when there is none.
    Window find(int width) {
        // Only direct children of the root are looked at, and the width is the sole mark by which
        // a panel is known. The loop does not stop at a match: XQueryTree lists from bottom to
        // top, so the topmost window of that width wins.
        Window found = 0, root, parent, *children = nullptr;
        unsigned count = 0;
        XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count);
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a;
            // The call gives 0 for a window that has gone, and the attributes are then never read.
            if (XGetWindowAttributes(x, children[i], &a) && a.map_state == IsViewable &&
                a.width == width)
                found = children[i];
        }
        if (children) XFree(children);
        return found;
    }
    // The same, once there is one.
    Window shown(int width) {
        Window found = 0;
        // Gives up after loopUntil's ten seconds with 0, which callers must check before they use
        // the window.
        loopUntil([&] { return (found = find(width)) != 0; });
        return found;
    }
    void keys(Window w, std::vector<std::string> words) {
        XSetInputFocus(x, w, RevertToParent, CurrentTime);
        // xdotool talks to the server over another connection, so the focus change must have been
        // handled there before the tool sends its keys.
        XSync(x, False);
        // Both words go in at the front, so they are inserted in reverse: {"Return"} becomes key
        // --clearmodifiers Return.
        words.insert(words.begin(), "--clearmodifiers");
        words.insert(words.begin(), "key");
        test::Process tool("/usr/bin/xdotool", words);
        // The main loop stands still during this wait; the panel handles the keys once the caller
        // runs loopUntil. A failure here leaves only this helper, not the test that called it.
        ASSERT_EQ(tool.wait(20), 0);
    }
    std::vector<std::string> states(Window w) {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char* data = nullptr;
        std::vector<std::string> out;
        // Xlib hands out items of format 32 as longs, whatever their size on the wire, which is
        // why the data can be read as an array of Atom. If the request fails, count may be unset,
        // so the loop tests data, null from the start, first.
        XGetWindowProperty(x, w, XInternAtom(x, "_NET_WM_STATE", False), 0, 32, False, XA_ATOM,
                           &type, &format, &count, &after, &data);
        for (unsigned long i = 0; data && i < count; ++i) {
            char* name = XGetAtomName(x, reinterpret_cast<Atom*>(data)[i]);
            out.push_back(name);
            XFree(name);
        }
        if (data) XFree(data);
        return out;
    }

    Display* x = nullptr;
    // Declared before the panels, which are given it when built, so it is also destroyed after
    // them.
    DesktopStacking stacking;
    GtkPanels panels{stacking};
};

constexpr int kAlertWidth = 420;  // alerts are 420 points wide at the usual text scale

// The buttons write their title into the caller's string by reference, so it must outlive any
// press. All three are made at x 20; the first two are then moved to 386 and 290, and "Just shake"
// stays.
PanelLayout question(std::string& pressed) {
    PanelLayout layout{PanelStyle::dialog, {460, 300, 520, 250}, false, {}, {}};
    layout.labels.push_back({{24, 26, 472, 24}, "Move 3 old files?", 17, FontWeight::semibold});
    for (auto [title, key] :
         {std::pair{"Move them", ButtonKey::returnKey}, std::pair{"Not now", ButtonKey::escape},
          std::pair{"Just shake", ButtonKey::none}})
        layout.buttons.push_back(
            {{20, 204, 110, 32}, title, key, "", [&pressed, t = title] { pressed = t; }});
    layout.buttons[0].frame.x = 386;
    layout.buttons[1].frame.x = 290;
    return layout;
}

// A wrapped text is as wide as its frame, not as its longest word: the panel keeps the height
// its layout gives, where it once grew past the bottom of the screen.
TEST_F(GtkPanelsTest, APanelWithWrappedTextKeepsTheHeightOfItsLayout) {
    PanelLayout layout{PanelStyle::dialog, {100, 100, 520, 300}, false, {}, {}};
    layout.labels.push_back({{28, 116, 464, 84},
                             "Nivora draws the desktop icons itself and reads only the names and "
                             "dates of the files in your Desktop folder. Nothing leaves this "
                             "computer, and nothing is to be allowed.",
                             12.5,
                             FontWeight::regular,
                             TextColor::label,
                             true});
    panels.show(std::move(layout));
    const Window w = shown(520);
    ASSERT_NE(w, 0u);
    XWindowAttributes a;
    ASSERT_TRUE(XGetWindowAttributes(x, w, &a));
    EXPECT_EQ(a.height, 300);
}

// Where each button of the shown panel was put in it, by title.
std::map<std::string, int> buttonsAt(GtkWidget* widget) {
    std::map<std::string, int> at;
    // A button with a label ends the descent; one without is searched as a container. Where a
    // title occurs twice, merge keeps the position found first.
    if (GTK_IS_BUTTON(widget) && gtk_button_get_label(GTK_BUTTON(widget))) {
        GtkAllocation a;
        gtk_widget_get_allocation(widget, &a);
        at[gtk_button_get_label(GTK_BUTTON(widget))] = a.x;
    } else if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* c = children; c; c = c->next) at.merge(buttonsAt(GTK_WIDGET(c->data)));
        g_list_free(children);
    }
    return at;
}

// A language written from right to left reads the panel mirrored: the default button at the left.
TEST_F(GtkPanelsTest, PanelsMirrorForRightToLeftLanguages) {
    for (const GtkTextDirection direction : {GTK_TEXT_DIR_LTR, GTK_TEXT_DIR_RTL}) {
        gtk_widget_set_default_direction(direction);
        std::string pressed;
        const PanelId id = panels.show(question(pressed));
        ASSERT_NE(shown(520), 0u);
        std::map<std::string, int> at;
        GList* windows = gtk_window_list_toplevels();
        for (GList* w = windows; w; w = w->next)
            if (gtk_widget_get_mapped(GTK_WIDGET(w->data)))
                at.merge(buttonsAt(GTK_WIDGET(w->data)));
        // Frees the list alone; the windows in it still belong to GTK.
        g_list_free(windows);
        const bool mirrored = direction == GTK_TEXT_DIR_RTL;
        ASSERT_TRUE(at.count("Move them")) << "the question's buttons are drawn";
        // Mirrored, the gap at the right becomes the one at the left: 520 - 386 - 110 = 24. "Not
        // now" goes from 290 to 520 - 290 - 110 = 120, and so changes from left of the default
        // button to right of it.
        EXPECT_EQ(at["Move them"], mirrored ? 520 - 386 - 110 : 386);
        EXPECT_EQ(at["Not now"] > at["Move them"], mirrored);
        panels.hide(id);
        // The next round's panel is just as wide, and shown would take this one for it if it were
        // still there.
        loopUntil([&] { return find(520) == 0; });
    }
    // The default direction holds for the whole process, so later tests would inherit it.
    gtk_widget_set_default_direction(GTK_TEXT_DIR_LTR);
}

TEST_F(GtkPanelsTest, ReturnAndEscapePressTheirButtons) {
    for (auto [key, expected] :
         {std::pair{"Return", "Move them"}, std::pair{"Escape", "Not now"}}) {
        std::string pressed;
        const PanelId id = panels.show(question(pressed));
        const Window w = shown(520);
        ASSERT_NE(w, 0u);
        keys(w, {key});
        EXPECT_TRUE(loopUntil([&] { return !pressed.empty(); })) << key;
        EXPECT_EQ(pressed, expected);
        panels.hide(id);
        EXPECT_TRUE(loopUntil([&] { return find(520) == 0; }));
    }
}

TEST_F(GtkPanelsTest, PanelsFloatOnEveryWorkspaceAndToastsLeaveTheKeyboard) {
    PanelLayout toast{PanelStyle::toast, {555, 120, 330, 52}, false, {}, {}};
    toast.labels.push_back({{18, 16, 210, 20}, "3 old files moved to Nivora", 14});
    panels.show(toast);
    const Window w = shown(330);
    ASSERT_NE(w, 0u);
    const auto st = states(w);
    for (const char* wanted : {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STICKY"})
        EXPECT_NE(std::find(st.begin(), st.end(), wanted), st.end()) << wanted;
    XWMHints* hints = XGetWMHints(x, w);
    ASSERT_TRUE(hints);
    // The input member means something only when InputHint is set in the flags.
    EXPECT_TRUE((hints->flags & InputHint) && !hints->input) << "a toast takes no keyboard";
    XFree(hints);
}

TEST_F(GtkPanelsTest, AnAlertAnswersItsFieldAndEscapeCancels) {
    std::optional<AlertAnswer> answer;
    panels.alert({"Shelf name", "Shown on the shelf's brass plate.", "Old", {"Save", "Cancel"}},
                 [&](AlertAnswer a) { answer = std::move(a); });
    const Window named = shown(kAlertWidth);
    ASSERT_NE(named, 0u);
    // ctrl+a selects the "Old" already in the field, so the typed letters replace it.
    keys(named, {"ctrl+a", "S", "l", "e", "d", "s", "Return"});
    ASSERT_TRUE(loopUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->button, 0u);
    EXPECT_EQ(answer->field, "Sleds");

    // Without this the first alert's answer would satisfy the next wait at once.
    answer.reset();
    panels.alert({"Remove all shelves?", "", std::nullopt, {"Remove", "Cancel"}},
                 [&](AlertAnswer a) { answer = std::move(a); });
    // Both alerts are equally wide, so the first may still be found for a moment; only a window
    // with another id is the new one.
    ASSERT_TRUE(loopUntil([&] { return find(kAlertWidth) != 0 && find(kAlertWidth) != named; }));
    const Window removal = shown(kAlertWidth);
    keys(removal, {"Escape"});
    ASSERT_TRUE(loopUntil([&] { return answer.has_value(); }));
    EXPECT_EQ(answer->button, 1u) << "Escape presses the last button";
}

}  // namespace
}  // namespace nivora
