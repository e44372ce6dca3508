/*
 * Shows each panel as an ordinary centred window, with wrapped labels stacked in a box and a row
 * of buttons beneath, and lets GTK work out the sizes. show files the window in a map under a new
 * id; hide destroys it and drops the entry, while the close box only hides it. Button actions are
 * queued on the main loop and do not run inside the click.
 */
#include "platform/linux/gtk_simple_panels.hpp"

#include <gtk/gtk.h>

#include <algorithm>

namespace nivora {
namespace {

GtkWidget* labelFor(const PanelLabel& label) {
    GtkWidget* widget = gtk_label_new(label.text.c_str());
    gtk_label_set_line_wrap(GTK_LABEL(widget), TRUE);
    gtk_label_set_max_width_chars(GTK_LABEL(widget), 60);
    gtk_label_set_xalign(GTK_LABEL(widget), 0);
    // Sizes from 18 up become a bold heading; smaller ones all share the desktop's font. The text
    // is escaped, so an ampersand or angle bracket in it shows as typed and cannot break the
    // markup.
    if (label.fontSize >= 18) {
        gchar* markup = g_markup_printf_escaped("<big><b>%s</b></big>", label.text.c_str());
        gtk_label_set_markup(GTK_LABEL(widget), markup);
        g_free(markup);
    }
    return widget;
}

GtkWidget* buttonFor(const PanelButton& button) {
    GtkWidget* widget = gtk_button_new_with_label(button.title.c_str());
    auto* action = new std::function<void()>(button.action);
    auto pressed = +[](GtkButton*, gpointer data) {
        // The action may hide its own panel, which destroys the button and the function stored
        // with it. The queued job is a separate copy, so it runs after the click has finished and
        // even if the panel is gone by then.
        auto* job = new std::function<void()>(*static_cast<std::function<void()>*>(data));
        g_idle_add_full(
            G_PRIORITY_DEFAULT,
            [](gpointer j) -> gboolean {
                if (auto& run = *static_cast<std::function<void()>*>(j)) run();
                // Makes the job run once; GLib then calls the deleter passed with it.
                return G_SOURCE_REMOVE;
            },
            job, [](gpointer j) { delete static_cast<std::function<void()>*>(j); });
    };
    g_signal_connect_data(
        widget, "clicked", G_CALLBACK(pressed), action,
        [](gpointer a, GClosure*) { delete static_cast<std::function<void()>*>(a); },
        GConnectFlags(0));
    return widget;
}

}  // namespace

GtkSimplePanels::~GtkSimplePanels() {
    // Includes panels that were only closed by the user, since those stay in the map.
    for (auto& [id, window] : windows_) gtk_widget_destroy(window);
}

PanelId GtkSimplePanels::show(PanelLayout layout) {
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "Nivora");
    gtk_window_set_keep_above(GTK_WINDOW(window), TRUE);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    // Only the width comes from the layout; -1 leaves the height to the contents.
    gtk_window_set_default_size(GTK_WINDOW(window), int(layout.frame.width), -1);
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 12);
    gtk_container_set_border_width(GTK_CONTAINER(box), 24);
    // Panels describe their labels from the bottom up.
    std::stable_sort(
        layout.labels.begin(), layout.labels.end(),
        [](const PanelLabel& a, const PanelLabel& b) { return a.frame.y > b.frame.y; });
    for (const PanelLabel& label : layout.labels)
        gtk_box_pack_start(GTK_BOX(box), labelFor(label), FALSE, FALSE, 0);
    GtkWidget* row = gtk_button_box_new(GTK_ORIENTATION_HORIZONTAL);
    gtk_button_box_set_layout(GTK_BUTTON_BOX(row), GTK_BUTTONBOX_END);
    for (const PanelButton& button : layout.buttons)
        gtk_container_add(GTK_CONTAINER(row), buttonFor(button));
    gtk_box_pack_end(GTK_BOX(box), row, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(window), box);
    const PanelId id = ++next_;
    windows_[id] = window;
    // The close box hides the panel without running an action.
    auto closing = +[](GtkWidget* widget, GdkEvent*, gpointer) -> gboolean {
        gtk_widget_hide(widget);
        // TRUE keeps GTK from destroying the window, so the pointer in windows_ stays valid for
        // hide.
        return TRUE;
    };
    g_signal_connect(window, "delete-event", G_CALLBACK(closing), nullptr);
    gtk_widget_show_all(window);
    gtk_window_present(GTK_WINDOW(window));
    return id;
}

void GtkSimplePanels::hide(PanelId id) {
    auto it = windows_.find(id);
    // Unknown ids are ignored, so a second hide of the same panel is harmless.
    if (it == windows_.end()) return;
    gtk_widget_destroy(it->second);
    windows_.erase(it);
}

}  // namespace nivora
