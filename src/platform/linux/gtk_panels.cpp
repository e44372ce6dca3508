/*
 * Turns each panel layout into a GTK window and keeps that window under a numeric id until hide is
 * called with the id or the whole object goes. Layout frames are multiplied by the desktop's text
 * scale and cut to whole pixels as the children are put on a GtkLayout. Escape works by clicking
 * the cancelling button, so key and mouse run the same action. Closing by the box only hides the
 * window: its entry stays in the map, and hide still has to destroy it. Alerts come from
 * makeAlertWindow but share the same ids and map.
 */
#include "platform/linux/gtk_panels.hpp"

#include <gtk/gtk.h>

#include "base/translation.hpp"
#include "platform/linux/gtk_alert.hpp"

namespace nivora {
namespace {

int weightOf(FontWeight weight) {
    switch (weight) {
        case FontWeight::regular:
            return PANGO_WEIGHT_NORMAL;
        case FontWeight::medium:
            return PANGO_WEIGHT_MEDIUM;
        case FontWeight::semibold:
            return PANGO_WEIGHT_SEMIBOLD;
    }
    return PANGO_WEIGHT_NORMAL;
}

PanelTone toneOf(TextColor color) {
    switch (color) {
        case TextColor::label:
            return PanelTone::label;
        case TextColor::secondaryLabel:
            return PanelTone::secondary;
        case TextColor::tertiaryLabel:
            return PanelTone::tertiary;
        case TextColor::orange:
            return PanelTone::orange;
    }
    return PanelTone::label;
}

// Places a child at a layout frame, in pixels. The panel is a GtkLayout, whose size is the
// layout's: a GtkFixed takes the height its children ask for without a width, and a wrapped text
// asks for one word a line.
// A language written from right to left reads the panel mirrored, as GTK lays out its own boxes.
void place(GtkWidget* panel, GtkWidget* child, const Rect& frame, double scale) {
    gtk_widget_set_size_request(child, int(frame.width * scale), int(frame.height * scale));
    int x = int(frame.x * scale);
    // Mirroring measures from the panel's right edge, with the width read back from its size
    // request because it has no allocation yet; show must therefore set that request before
    // placing anything. In a panel 400 pixels wide, a child at x 20 and 100 wide lands at 400 - 20
    // - 100 = 280.
    if (gtk_widget_get_direction(panel) == GTK_TEXT_DIR_RTL) {
        int width = 0;
        gtk_widget_get_size_request(panel, &width, nullptr);
        x = width - x - int(frame.width * scale);
    }
    gtk_layout_put(GTK_LAYOUT(panel), child, x, int(frame.y * scale));
}

GtkWidget* labelFor(const PanelLabel& label) {
    GtkWidget* widget = gtk_label_new(label.text.c_str());
    GtkLabel* l = GTK_LABEL(widget);
    gtk_label_set_xalign(l, 0);
    if (label.wraps) {
        gtk_label_set_line_wrap(l, TRUE);
        gtk_label_set_line_wrap_mode(l, PANGO_WRAP_WORD_CHAR);
        gtk_label_set_max_width_chars(l, 1);  // its frame, not its text, sets the width
        gtk_label_set_yalign(l, 0);
    } else {
        gtk_label_set_single_line_mode(l, TRUE);
        gtk_label_set_ellipsize(l, PANGO_ELLIPSIZE_END);
    }
    stylePanelText(widget, label.fontSize, weightOf(label.weight), toneOf(label.color));
    return widget;
}

// The pointer is the heap copy made in buttonFor; an empty function is passed over. GLib holds the
// closure during the call, so an action that hides its own panel does not free the function it is
// running in.
void runAction(GtkButton*, gpointer action) {
    if (auto& run = *static_cast<std::function<void()>*>(action)) run();
}

GtkWidget* buttonFor(const PanelButton& button) {
    GtkWidget* widget = gtk_button_new_with_label(button.title.c_str());
    stylePanelText(gtk_bin_get_child(GTK_BIN(widget)), 13, PANGO_WEIGHT_NORMAL,
                   PanelTone::onAccent);
    // The connection owns the copied action and deletes it when the closure is finalized, so the
    // button does not depend on the layout, which is gone once show returns.
    g_signal_connect_data(
        widget, "clicked", G_CALLBACK(runAction), new std::function<void()>(button.action),
        [](gpointer a, GClosure*) { delete static_cast<std::function<void()>*>(a); },
        GConnectFlags(0));
    return widget;
}

// The close box and Escape without a cancelling button hide the panel and run nothing.
gboolean closeQuietly(GtkWidget* window) {
    gtk_widget_hide(window);
    return TRUE;
}

gboolean keyPressed(GtkWidget* window, GdkEventKey* event, gpointer escapeButton) {
    // Returning FALSE leaves other keys to GTK, which is what makes Return and Tab work.
    if (event->keyval != GDK_KEY_Escape) return FALSE;
    if (escapeButton) {
        gtk_button_clicked(GTK_BUTTON(escapeButton));
        return TRUE;
    }
    return closeQuietly(window);
}

gboolean dragByBackground(GtkWidget* window, GdkEventButton* event, gpointer layers) {
    // Presses on a button come here too when the button lets them pass: only the bare
    // background, the panel's own window, moves it.
    if (event->button != GDK_BUTTON_PRIMARY || event->type != GDK_BUTTON_PRESS ||
        event->window != gtk_widget_get_window(window))
        return FALSE;
    static_cast<DesktopLayers*>(layers)->beginMove(window, *event);
    return TRUE;
}

// A small round close box in the top right corner of a dialog.
void addCloseBox(GtkWidget* window, GtkWidget* panel, const Rect& frame, double scale) {
    GtkWidget* box = gtk_button_new_with_label("×");
    gtk_style_context_add_class(gtk_widget_get_style_context(box), "close");
    gtk_widget_set_can_focus(box, FALSE);
    gtk_widget_set_tooltip_text(box, _("Close"));
    stylePanelText(gtk_bin_get_child(GTK_BIN(box)), 13, PANGO_WEIGHT_NORMAL, PanelTone::secondary);
    // Swapped, so that closeQuietly receives the window as its first argument and not the button.
    g_signal_connect_swapped(box, "clicked", G_CALLBACK(closeQuietly), window);
    // The box ends 8 short of the edge: in a frame 400 wide it spans 370 to 392. A right-to-left
    // panel gets it at the left, since place mirrors it.
    place(panel, box, {frame.width - 30, 8, 22, 22}, scale);
}

// The layout's frame, grown about its centre.
Rect grown(const Rect& frame, double scale) {
    // Scaling the frame 100, 100, 200 by 100 by 1.5 gives 50, 75, 300 by 150: the centre stays at
    // 200, 150.
    const Point c = frame.centre();
    return {c.x - frame.width * scale / 2, c.y - frame.height * scale / 2, frame.width * scale,
            frame.height * scale};
}

}  // namespace

GtkPanels::GtkPanels(DesktopLayers& layers) : layers_(layers) {}

GtkPanels::~GtkPanels() {
    for (auto& [id, window] : windows_) gtk_widget_destroy(window);
}

PanelId GtkPanels::show(PanelLayout layout) {
    const bool toast = layout.style == PanelStyle::toast;
    const KeyboardUse focus = toast                 ? KeyboardUse::never
                              : layout.activatesApp ? KeyboardUse::atOnce
                                                    : KeyboardUse::onClick;
    const double scale = panelScale();
    const Rect& frame = layout.frame;
    GtkWidget* window = makePanelWindow(layers_, focus, toast ? 16 : 12, grown(frame, scale));
    GtkWidget* panel = gtk_layout_new(nullptr, nullptr);
    gtk_widget_set_size_request(panel, int(frame.width * scale), int(frame.height * scale));
    for (const PanelLabel& label : layout.labels) place(panel, labelFor(label), label.frame, scale);
    GtkWidget* escape = nullptr;
    GtkWidget* byDefault = nullptr;
    for (const PanelButton& button : layout.buttons) {
        GtkWidget* widget = buttonFor(button);
        place(panel, widget, button.frame, scale);
        if (button.key == ButtonKey::escape) escape = widget;
        if (button.key == ButtonKey::returnKey) byDefault = widget;
    }
    // A toast gets no close box, dragging or key handling, so it stays until hide is called.
    if (!toast) {
        addCloseBox(window, panel, frame, scale);
        g_signal_connect(window, "button-press-event", G_CALLBACK(dragByBackground), &layers_);
        g_signal_connect(window, "key-press-event", G_CALLBACK(keyPressed), escape);
        g_signal_connect(window, "delete-event", G_CALLBACK(closeQuietly), nullptr);
    }
    gtk_container_add(GTK_CONTAINER(window), panel);
    // The default button must already be inside the window and able to be the default before GTK
    // accepts it, hence after the panel is added and in this order.
    if (byDefault) {
        gtk_style_context_add_class(gtk_widget_get_style_context(byDefault), "default");
        gtk_widget_set_can_default(byDefault, TRUE);
        gtk_window_set_default(GTK_WINDOW(window), byDefault);
        gtk_window_set_focus(GTK_WINDOW(window), byDefault);
    }
    gtk_widget_show_all(window);
    if (focus == KeyboardUse::atOnce) gtk_window_present(GTK_WINDOW(window));
    paintNow(window);
    return keep(window);
}

// Counts up before storing, so the first id is 1 and an id is not reused after its panel is
// hidden.
PanelId GtkPanels::keep(GtkWidget* window) {
    windows_[++next_] = window;
    return next_;
}

// An unknown id, or one hidden before, is ignored.
void GtkPanels::hide(PanelId id) {
    auto it = windows_.find(id);
    if (it == windows_.end()) return;
    gtk_widget_destroy(it->second);
    windows_.erase(it);
}

void GtkPanels::alert(AlertLayout layout, std::function<void(AlertAnswer)> done) {
    // The answer callback needs the id before the window exists, so it is foretold here: with
    // next_ at 4 it is 5, and keep then gives 5. No other window may be kept between the two.
    const PanelId id = next_ + 1;
    GtkWidget* window =
        makeAlertWindow(layers_, layout, [this, id, done = std::move(done)](AlertAnswer a) {
            hide(id);
            if (done) done(std::move(a));
        });
    keep(window);
}

}  // namespace nivora
