// The icons as ATK hands them to screen readers: one object per icon shown, with its name, role,
// states and frame; changes told as signals, the area's own widgets after the icons.
#include "platform/linux/atk_icons.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "desktop/icon_grid.hpp"

namespace nivora {
namespace {

// ATK hands out the state set with a reference for the caller, so it is released here once the
// answer is read.
bool has(AtkObject* object, AtkStateType state) {
    AtkStateSet* states = atk_object_ref_state_set(object);
    const bool in = atk_state_set_contains_state(states, state);
    g_object_unref(states);
    return in;
}

// The pane's child i, its reference let go at once: the area keeps it.
AtkObject* child(AtkObject* pane, int i) {
    AtkObject* object = atk_object_ref_accessible_child(pane, i);
    if (object) g_object_unref(object);
    return object;
}

// One area goes through three pictures in turn: first shown, then with selection and focus moved,
// then with an icon gone. Each part builds on the objects and handlers of the one before, so the
// order matters.
TEST(AtkIcons, EachIconReadsWithItsNameStatesAndFrameAndChangesAreTold) {
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "needs a display";
    // A new widget has only a floating reference. Sinking it makes the test an owner, so the area
    // lives until the unref at the end.
    GtkWidget* area = g_object_ref_sink(newIconArea());
    AtkObject* pane = gtk_widget_get_accessible(area);
    EXPECT_EQ(atk_object_get_role(pane), ATK_ROLE_LAYERED_PANE);

    LayerPicture picture;
    DrawnIcon notesIcon, letterIcon;
    notesIcon.name = "notes.txt";
    notesIcon.centre = {60, 50};
    notesIcon.selected = true;
    letterIcon.name = "Letter to Santa.odt";
    letterIcon.centre = {60, 162};
    // The list holds copies, so later changes must go through picture.icons, not through notesIcon
    // or letterIcon.
    picture.icons = {notesIcon, letterIcon};
    showIcons(area, picture, {100, 40});
    ASSERT_EQ(atk_object_get_n_accessible_children(pane), 2);
    AtkObject* notes = child(pane, 0);
    AtkObject* letter = child(pane, 1);
    EXPECT_STREQ(atk_object_get_name(letter), "Letter to Santa.odt");
    EXPECT_EQ(atk_object_get_role(notes), ATK_ROLE_ICON);
    EXPECT_EQ(atk_object_get_parent(letter), pane);
    EXPECT_EQ(atk_object_get_index_in_parent(letter), 1);
    EXPECT_TRUE(has(notes, ATK_STATE_SELECTED) && has(notes, ATK_STATE_SELECTABLE));
    EXPECT_FALSE(has(letter, ATK_STATE_SELECTED) || has(letter, ATK_STATE_FOCUSED));
    EXPECT_TRUE(has(letter, ATK_STATE_FOCUSABLE) && has(letter, ATK_STATE_SHOWING));

    // The expected frame comes from the grid's own function for the letter's centre. Screen
    // coordinates add the origin given to showIcons, 100 and 40, while window coordinates leave it
    // out.
    const Rect frame = iconBounds({60, 162});
    gint x = 0, y = 0, width = 0, height = 0;
    atk_component_get_extents(ATK_COMPONENT(letter), &x, &y, &width, &height, ATK_XY_SCREEN);
    EXPECT_EQ(x, std::lround(frame.x + 100));
    EXPECT_EQ(y, std::lround(frame.y + 40));
    EXPECT_EQ(width, std::lround(frame.width));
    atk_component_get_extents(ATK_COMPONENT(letter), &x, &y, &width, &height, ATK_XY_WINDOW);
    EXPECT_EQ(y, std::lround(frame.y));

    // The same icons with the keyboard moved: the same objects, each change told once.
    std::vector<std::string> told;
    // The plus turns the lambda into a plain function pointer, which G_CALLBACK can cast. A line
    // reads like "notes.txt selected off".
    auto tell = +[](AtkObject* object, const char* state, gboolean on, gpointer out) {
        static_cast<std::vector<std::string>*>(out)->push_back(
            std::string(atk_object_get_name(object)) + " " + state + (on ? " on" : " off"));
    };
    // Connected after the first picture, so only changes from here on are recorded.
    g_signal_connect(notes, "state-change", G_CALLBACK(tell), &told);
    g_signal_connect(letter, "state-change", G_CALLBACK(tell), &told);
    picture.icons[0].selected = false;
    picture.icons[1].selected = picture.icons[1].focused = true;
    showIcons(area, picture, {100, 40});
    // The second call repeats the same picture and must add nothing to the list.
    showIcons(area, picture, {100, 40});
    EXPECT_EQ(child(pane, 1), letter);
    // The order is checked too: icon by icon, with selection told before focus.
    EXPECT_EQ(told,
              (std::vector<std::string>{"notes.txt selected off", "Letter to Santa.odt selected on",
                                        "Letter to Santa.odt focused on"}));
    EXPECT_TRUE(has(letter, ATK_STATE_FOCUSED));

    // An icon gone: readers are told, and the area's own widgets follow the icons.
    int removed = 0;
    // The "remove" detail keeps additions out of the count.
    g_signal_connect(pane, "children-changed::remove",
                     G_CALLBACK(+[](AtkObject*, guint, gpointer, gpointer count) {
                         ++*static_cast<int*>(count);
                     }),
                     &removed);
    // This drops the letter's icon. The test holds no reference to its object, so the letter
    // pointer must not be used from here on.
    picture.icons.pop_back();
    showIcons(area, picture, {100, 40});
    EXPECT_GE(removed, 1);
    GtkWidget* editor = gtk_entry_new();
    gtk_fixed_put(GTK_FIXED(area), editor, 0, 0);
    // One icon and one widget: the editor's index is the number of icons, 1, plus its own place
    // among the widgets, 0.
    ASSERT_EQ(atk_object_get_n_accessible_children(pane), 2);
    EXPECT_STREQ(atk_object_get_name(child(pane, 0)), "notes.txt");
    EXPECT_EQ(child(pane, 1), gtk_widget_get_accessible(editor));
    // Destroying takes the editor down with the area, and the unref then gives back the reference
    // taken at the start. Both happen while told and removed still exist, as the handlers hold
    // pointers to them.
    gtk_widget_destroy(area);
    g_object_unref(area);
}

}  // namespace
}  // namespace nivora
