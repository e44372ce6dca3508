/*
 * Builds a GTK warning dialog from a launcher's name and command and turns the button pressed into
 * a LaunchAnswer. Both strings are made valid UTF-8, set into translated sentences and passed to
 * GTK as arguments of a fixed "%s" format. The call returns once the dialog is shown; the callback
 * waits on the heap, owned by the signal connection, until the response arrives.
 */
#include "platform/linux/gtk_launch_question.hpp"

#include <gtk/gtk.h>

#include <memory>

#include "base/translation.hpp"

namespace nivora {
namespace {

// GTK labels need valid UTF-8, so bytes that are not become the replacement character instead of
// spoiling the text. GLib returns a new string, copied and then freed here.
std::string readable(const std::string& text) {
    gchar* valid = g_utf8_make_valid(text.c_str(), -1);
    std::string out = valid;
    g_free(valid);
    return out;
}

}  // namespace

void askBeforeLaunching(const LaunchQuestion& question, std::function<void(LaunchAnswer)> answer) {
    // Plain text throughout: the name and the command come from the file and are never markup.
    GtkWidget* dialog = gtk_message_dialog_new(
        nullptr, GtkDialogFlags(0), GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE, "%s",
        printed(_("“%s” is an untrusted launcher"), readable(question.name).c_str()).c_str());
    gtk_message_dialog_format_secondary_text(
        GTK_MESSAGE_DIALOG(dialog), "%s",
        printed(
            _("Launching it would run this command:\n\n%s\n\nOnly launch it if you trust where it "
              "came from."),
            readable(question.command).c_str())
            .c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), _("Untrusted Launcher"));
    // The response codes only carry the choice: REJECT means launching without trusting, not
    // refusing.
    gtk_dialog_add_buttons(GTK_DIALOG(dialog), _("_Cancel"), GTK_RESPONSE_CANCEL,
                           _("_Launch Anyway"), GTK_RESPONSE_REJECT, _("_Trust and Launch"),
                           GTK_RESPONSE_ACCEPT, nullptr);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    using Answer = std::function<void(LaunchAnswer)>;
    g_signal_connect_data(
        dialog, "response", G_CALLBACK(+[](GtkDialog* shown, gint response, gpointer data) {
            // Once: disconnecting frees the answer, so it is taken out first.
            Answer then = std::move(*static_cast<Answer*>(data));
            g_signal_handlers_disconnect_by_data(shown, data);
            gtk_widget_destroy(GTK_WIDGET(shown));
            // Every other response, such as the delete event when the dialog is closed, counts as
            // cancel.
            then(response == GTK_RESPONSE_ACCEPT   ? LaunchAnswer::trustAndLaunch
                 : response == GTK_RESPONSE_REJECT ? LaunchAnswer::launchAnyway
                                                   : LaunchAnswer::cancel);
        }),
        new Answer(std::move(answer)),
        [](gpointer data, GClosure*) { delete static_cast<Answer*>(data); }, GConnectFlags(0));
    gtk_widget_show_all(dialog);
}

}  // namespace nivora
