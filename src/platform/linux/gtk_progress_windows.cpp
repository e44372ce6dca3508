/*
 * Shows one transfer's progress in a small GTK dialog and turns each way of dismissing it into a
 * single cancel call. create() hands a dialog its cancel callback; the first show() makes it
 * visible, and later ones refresh the labels and the bar. The Cancel button and the title bar's
 * close both end in stop(), which leaves the dialog on screen. It goes away when the owner
 * destroys the object.
 */
#include "platform/linux/gtk_progress_windows.hpp"

#include <gtk/gtk.h>

#include <utility>

#include "base/translation.hpp"

namespace nivora {
namespace {

class GtkProgressWindow : public ProgressWindow {
  public:
    explicit GtkProgressWindow(std::function<void()> cancel) : cancel_(std::move(cancel)) {
        dialog_ = gtk_dialog_new_with_buttons(_("File Transfer"), nullptr, GtkDialogFlags(0),
                                              _("_Cancel"), GTK_RESPONSE_CANCEL, nullptr);
        gtk_window_set_default_size(GTK_WINDOW(dialog_), 420, -1);
        gtk_window_set_resizable(GTK_WINDOW(dialog_), FALSE);
        // It comes by itself while the user may be typing elsewhere.
        gtk_window_set_focus_on_map(GTK_WINDOW(dialog_), FALSE);
        GtkWidget* box = gtk_dialog_get_content_area(GTK_DIALOG(dialog_));
        gtk_container_set_border_width(GTK_CONTAINER(box), 12);
        gtk_box_set_spacing(GTK_BOX(box), 8);
        heading_ = gtk_label_new(nullptr);
        gtk_label_set_xalign(GTK_LABEL(heading_), 0);
        // A long file name is shortened in the middle, so it cannot stretch the dialog and its
        // start and extension stay readable.
        gtk_label_set_ellipsize(GTK_LABEL(heading_), PANGO_ELLIPSIZE_MIDDLE);
        bar_ = gtk_progress_bar_new();
        detail_ = gtk_label_new(nullptr);
        gtk_label_set_xalign(GTK_LABEL(detail_), 0);
        gtk_style_context_add_class(gtk_widget_get_style_context(detail_), "dim-label");
        gtk_box_pack_start(GTK_BOX(box), heading_, FALSE, FALSE, 0);
        gtk_box_pack_start(GTK_BOX(box), bar_, FALSE, FALSE, 0);
        gtk_box_pack_start(GTK_BOX(box), detail_, FALSE, FALSE, 0);
        // Not shown on map: the button takes the keyboard (space, Return) once the user comes.
        gtk_window_set_focus(GTK_WINDOW(dialog_), gtk_dialog_get_widget_for_response(
                                                      GTK_DIALOG(dialog_), GTK_RESPONSE_CANCEL));
        g_signal_connect(dialog_, "response", G_CALLBACK(+[](GtkDialog*, gint, gpointer self) {
                             static_cast<GtkProgressWindow*>(self)->stop();
                         }),
                         this);
        // Closing it stops the transfer too; the window stays until the transfer has ended.
        g_signal_connect(dialog_, "delete-event",
                         G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                             static_cast<GtkProgressWindow*>(self)->stop();
                             // TRUE keeps GTK from destroying the dialog, which show() and the
                             // destructor still use through dialog_.
                             return TRUE;
                         }),
                         this);
    }
    ~GtkProgressWindow() override {
        // The handlers go first, so nothing emitted while the dialog is torn down can call into an
        // object being destroyed.
        g_signal_handlers_disconnect_by_data(dialog_, this);
        gtk_widget_destroy(dialog_);
    }
    GtkProgressWindow(const GtkProgressWindow&) = delete;
    GtkProgressWindow& operator=(const GtkProgressWindow&) = delete;

    void show(const ProgressShown& progress) override {
        // Plain text: the heading holds a file name.
        gchar* heading = g_utf8_make_valid(progress.heading.c_str(), -1);
        // File names on Linux can hold any bytes, while GTK labels need valid UTF-8; the copy has
        // the bad bytes replaced and is freed below.
        gtk_label_set_text(GTK_LABEL(heading_), heading);
        gtk_window_set_title(GTK_WINDOW(dialog_), heading);
        g_free(heading);
        gtk_label_set_text(GTK_LABEL(detail_), progress.detail.c_str());
        gtk_progress_bar_set_fraction(GTK_PROGRESS_BAR(bar_), progress.fraction);
        gtk_widget_show_all(dialog_);
    }

  private:
    void stop() {
        gtk_dialog_set_response_sensitive(GTK_DIALOG(dialog_), GTK_RESPONSE_CANCEL, FALSE);
        // Emptied before the call, so the transfer is cancelled once however often this runs;
        // closing a GtkDialog can raise a response as well as the delete event. The callback lives
        // in a temporary meanwhile, and no member is touched after it.
        if (cancel_) std::exchange(cancel_, nullptr)();
    }

    std::function<void()> cancel_;
    GtkWidget* dialog_;
    GtkWidget* heading_;
    GtkWidget* bar_;
    GtkWidget* detail_;
};

}  // namespace

std::unique_ptr<ProgressWindow> GtkProgressWindows::create(std::function<void()> cancel) {
    return std::make_unique<GtkProgressWindow>(std::move(cancel));
}

}  // namespace nivora
