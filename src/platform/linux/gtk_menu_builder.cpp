/*
 * Turns a menu description into GTK widgets, calling itself for each submenu. An item is first
 * given its widget, then its sensitivity and key, and last either a submenu or a connection that
 * reports the choice. That connection owns a copy of the item and callback, so the description
 * need not outlive the call.
 */
#include "platform/linux/gtk_menu_builder.hpp"

#include <gtk/gtk.h>

namespace nivora {
namespace {

struct Choice {
    MenuItem item;
    std::function<void(const MenuItem&)> chosen;
};

GtkWidget* labelled(const MenuItem& item) {
    if (item.kind == MenuItem::Kind::separator) return gtk_separator_menu_item_new();
    // The tick is set before the caller connects "activate": GTK emits that signal when the state
    // changes, so connecting first would report a choice nobody made.
    if (!item.action.empty() && (item.ticked || item.radio || item.checkable)) {
        GtkWidget* check = gtk_check_menu_item_new_with_label(item.title.c_str());
        gtk_check_menu_item_set_draw_as_radio(GTK_CHECK_MENU_ITEM(check), item.radio);
        gtk_check_menu_item_set_active(GTK_CHECK_MENU_ITEM(check), item.ticked);
        return check;
    }
    GtkWidget* widget = gtk_menu_item_new_with_label(item.title.c_str());
    if (item.kind == MenuItem::Kind::header) {
        // The title is escaped into the markup, so an ampersand or angle bracket in it stays plain
        // text.
        GtkWidget* label = gtk_bin_get_child(GTK_BIN(widget));
        gchar* markup = g_markup_printf_escaped("<small><b>%s</b></small>", item.title.c_str());
        gtk_label_set_markup(GTK_LABEL(label), markup);
        g_free(markup);
    }
    return widget;
}

// The key is only drawn beside the title; no accelerator group is involved, so pressing it does
// nothing through this code. A separator has no child label and is passed over.
void showKey(GtkWidget* widget, const std::string& key) {
    guint code = 0;
    GdkModifierType modifiers{};
    gtk_accelerator_parse(key.c_str(), &code, &modifiers);
    if (GtkWidget* label = gtk_bin_get_child(GTK_BIN(widget)); GTK_IS_ACCEL_LABEL(label))
        gtk_accel_label_set_accel(GTK_ACCEL_LABEL(label), code, modifiers);
}

// The choice runs once the menu is gone, since it may rebuild the menu.
void connectChoice(GtkWidget* widget, const MenuItem& item,
                   const std::function<void(const MenuItem&)>& chosen) {
    auto activate = +[](GtkMenuItem*, gpointer data) {
        // Copied again because the menu, and with it the connection's own copy, may be destroyed
        // before the queued call runs.
        auto* choice = new Choice(*static_cast<Choice*>(data));
        g_idle_add_full(
            G_PRIORITY_DEFAULT,
            [](gpointer c) -> gboolean {
                auto* queued = static_cast<Choice*>(c);
                queued->chosen(queued->item);
                return G_SOURCE_REMOVE;
            },
            choice, [](gpointer c) { delete static_cast<Choice*>(c); });
    };
    g_signal_connect_data(
        widget, "activate", G_CALLBACK(activate), new Choice{item, chosen},
        [](gpointer c, GClosure*) { delete static_cast<Choice*>(c); }, GConnectFlags(0));
}

}  // namespace

GtkWidget* buildGtkMenu(const Menu& items, const std::function<void(const MenuItem&)>& chosen) {
    GtkWidget* menu = gtk_menu_new();
    for (const MenuItem& item : items) {
        GtkWidget* widget = labelled(item);
        gtk_widget_set_sensitive(widget, item.enabled && item.kind == MenuItem::Kind::item);
        if (!item.key.empty()) showKey(widget, item.key);
        // A submenu takes precedence: an item with both a submenu and an action never reports the
        // action.
        if (!item.submenu.empty())
            gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), buildGtkMenu(item.submenu, chosen));
        else if (!item.action.empty())
            connectChoice(widget, item, chosen);
        gtk_menu_shell_append(GTK_MENU_SHELL(menu), widget);
    }
    // GtkMenu shows its items here but not itself, so nothing pops up yet.
    gtk_widget_show_all(menu);
    return menu;
}

}  // namespace nivora
