/*
 * Builds and shows the alert's window, and reports one answer through a callback. The signal
 * handlers share a heap Alert that lives until the window is destroyed. Button clicks, Escape and
 * the close box all end in Alert::press(), which takes the callback out of the Alert, so that
 * later signals find none. None of these handlers closes the window.
 */
#include "platform/linux/gtk_alert.hpp"

#include <gtk/gtk.h>

#include <utility>

#include "platform/linux/gtk_panel_window.hpp"

namespace nivora {
namespace {

constexpr double kWidth = 420;

// What the alert's signals share; freed with the window.
struct Alert {
    // Stays null when the layout has no field; the answer then carries an empty text.
    GtkWidget* field = nullptr;
    std::size_t buttons = 0;
    std::function<void(AlertAnswer)> answer;

    void press(std::size_t button) {
        // The callback now lives in a local and the Alert is not touched once it has been called,
        // so it may destroy the window, which frees the Alert.
        auto run = std::exchange(answer, nullptr);  // once, even if more signals follow
        if (!run) return;
        run({button, field ? gtk_entry_get_text(GTK_ENTRY(field)) : ""});
    }
    // With three buttons this presses index 2. Without buttons it reports 0, as the unsigned
    // subtraction would wrap.
    void cancel() { press(buttons > 0 ? buttons - 1 : 0); }
};

// Ties one button to its index; each click connection owns its own and deletes it when the
// connection goes.
struct Press {
    Alert* alert;
    std::size_t button;
};

GtkWidget* text(const std::string& s, double points, int weight, PanelTone tone) {
    GtkWidget* label = gtk_label_new(s.c_str());
    gtk_label_set_xalign(GTK_LABEL(label), 0);
    gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
    // Keeps the label's natural width small, so that long text wraps at the requested width
    // instead of widening the window.
    gtk_label_set_max_width_chars(GTK_LABEL(label), 1);
    // The 44 is the box's border of 22 on both sides: at scale 1 the text gets 420 - 44 = 376. The
    // height of -1 is left to the wrapped text.
    gtk_widget_set_size_request(label, int((kWidth - 44) * panelScale()), -1);
    stylePanelText(label, points, weight, tone);
    return label;
}

GtkWidget* buttonRow(const AlertLayout& layout, Alert* alert, GtkWidget* window) {
    const double scale = panelScale();
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, int(8 * scale));
    gtk_widget_set_halign(row, GTK_ALIGN_END);
    for (std::size_t i = 0; i < layout.buttons.size(); ++i) {
        GtkWidget* button = gtk_button_new_with_label(layout.buttons[i].c_str());
        stylePanelText(gtk_bin_get_child(GTK_BIN(button)), 13, PANGO_WEIGHT_NORMAL,
                       PanelTone::onAccent);
        gtk_widget_set_size_request(button, int(90 * scale), int(30 * scale));
        g_signal_connect_data(
            button, "clicked", G_CALLBACK(+[](GtkButton*, gpointer p) {
                auto* press = static_cast<Press*>(p);
                press->alert->press(press->button);
            }),
            new Press{alert, i}, [](gpointer p, GClosure*) { delete static_cast<Press*>(p); },
            GConnectFlags(0));
        // The first button is the default and sits on the right.
        gtk_box_pack_end(GTK_BOX(row), button, FALSE, FALSE, 0);
        if (i == 0) {
            gtk_style_context_add_class(gtk_widget_get_style_context(button), "default");
            // This has to come before gtk_window_set_default(), which refuses a widget that cannot
            // be a default.
            gtk_widget_set_can_default(button, TRUE);
            gtk_window_set_default(GTK_WINDOW(window), button);
        }
    }
    return row;
}

}  // namespace

GtkWidget* makeAlertWindow(DesktopLayers& layers, const AlertLayout& layout,
                           std::function<void(AlertAnswer)> answer) {
    GtkWidget* window = makePanelWindow(layers, KeyboardUse::atOnce, 12, std::nullopt);
    gtk_window_set_modal(GTK_WINDOW(window), TRUE);
    auto* alert = new Alert{nullptr, layout.buttons.size(), std::move(answer)};
    // The window owns the Alert from here on. Destroying it before any press drops the callback
    // without running it.
    g_signal_connect_swapped(window, "destroy", G_CALLBACK(+[](Alert* a) { delete a; }), alert);

    const double scale = panelScale();
    GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, int(8 * scale));
    gtk_container_set_border_width(GTK_CONTAINER(box), guint(22 * scale));
    gtk_box_pack_start(GTK_BOX(box),
                       text(layout.message, 14, PANGO_WEIGHT_SEMIBOLD, PanelTone::label), FALSE,
                       FALSE, 0);
    // An empty explanation gets no label at all, which would otherwise take up a line and the
    // box's spacing.
    if (!layout.informative.empty())
        gtk_box_pack_start(GTK_BOX(box),
                           text(layout.informative, 12, PANGO_WEIGHT_NORMAL, PanelTone::secondary),
                           FALSE, FALSE, 0);
    // Tests whether a field is wanted, not whether it has text: an empty string still makes an
    // empty entry.
    if (layout.field) {
        alert->field = gtk_entry_new();
        gtk_entry_set_text(GTK_ENTRY(alert->field), layout.field->c_str());
        // Return in the entry activates the window's default widget, the first button, and so
        // answers with index 0.
        gtk_entry_set_activates_default(GTK_ENTRY(alert->field), TRUE);
        gtk_widget_set_size_request(alert->field, int(260 * scale), int(24 * scale));
        gtk_widget_set_halign(alert->field, GTK_ALIGN_START);
        gtk_box_pack_start(GTK_BOX(box), alert->field, FALSE, FALSE, int(4 * scale));
    }
    gtk_box_pack_end(GTK_BOX(box), buttonRow(layout, alert, window), FALSE, FALSE, int(6 * scale));
    gtk_container_add(GTK_CONTAINER(window), box);

    g_signal_connect(window, "key-press-event",
                     G_CALLBACK(+[](GtkWidget*, GdkEventKey* e, gpointer a) {
                         // The window's handler sees keys before the focused widget does, so all
                         // but Escape must be passed on for typing to work.
                         if (e->keyval != GDK_KEY_Escape) return gboolean(FALSE);
                         static_cast<Alert*>(a)->cancel();
                         return gboolean(TRUE);
                     }),
                     alert);
    g_signal_connect(window, "delete-event", G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer a) {
                         static_cast<Alert*>(a)->cancel();
                         // TRUE keeps GTK from destroying the window itself, which is left to the
                         // owner.
                         return TRUE;
                     }),
                     alert);
    gtk_window_set_position(GTK_WINDOW(window), GTK_WIN_POS_CENTER);
    gtk_widget_show_all(window);
    if (alert->field) gtk_widget_grab_focus(alert->field);
    gtk_window_present(GTK_WINDOW(window));
    paintNow(window);
    return window;
}

}  // namespace nivora
