/*
 * Opens and trashes desktop entries through GIO and shows warnings in a GTK dialog. Both file
 * operations collect a success flag and a GError and hand them to done(), which turns them into an
 * Expected and frees the error. kindOf() picks the error kind the caller sees.
 */
#include "platform/linux/gio_file_actions.hpp"

#include <gio/gdesktopappinfo.h>
#include <gtk/gtk.h>

#include "base/log.hpp"

namespace nivora {
namespace {

const Log log{"desktop"};

ErrorKind kindOf(const GError* error) {
    // Codes are numbered per domain, so they mean something here only within G_IO_ERROR; errors of
    // other domains become io.
    if (!error || error->domain != G_IO_ERROR) return ErrorKind::io;
    switch (error->code) {
        case G_IO_ERROR_NOT_FOUND:
            return ErrorKind::notFound;
        case G_IO_ERROR_EXISTS:
            return ErrorKind::exists;
        case G_IO_ERROR_PERMISSION_DENIED:
        case G_IO_ERROR_READ_ONLY:
            return ErrorKind::denied;
        case G_IO_ERROR_NOT_SUPPORTED:
            return ErrorKind::unsupported;
        default:
            return ErrorKind::io;
    }
}

// Takes ownership of error, and copes with a failure that comes without one.
Expected<> done(gboolean ok, GError* error) {
    if (ok) return {};
    Error why{kindOf(error), 0, error ? error->message : "unknown error"};
    if (error) g_error_free(error);
    return fail(std::move(why));
}

}  // namespace

Expected<> GioFileActions::open(const std::filesystem::path& entry) {
    GAppLaunchContext* context =
        G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(gdk_display_get_default()));
    GError* error = nullptr;
    gboolean ok = FALSE;
    // A .desktop file that cannot be loaded as a launcher gives null here and is opened like any
    // other file, by its URI.
    GDesktopAppInfo* launcher = entry.extension() == ".desktop"
                                    ? g_desktop_app_info_new_from_filename(entry.c_str())
                                    : nullptr;
    if (launcher) {
        ok = g_app_info_launch(G_APP_INFO(launcher), nullptr, context, &error);
        g_object_unref(launcher);
    } else if (gchar* uri = g_filename_to_uri(entry.c_str(), nullptr, &error)) {
        ok = g_app_info_launch_default_for_uri(uri, context, &error);
        g_free(uri);
    }
    g_object_unref(context);
    return done(ok, error);
}

Expected<> GioFileActions::trash(const std::filesystem::path& entry) {
    GFile* file = g_file_new_for_path(entry.c_str());
    GError* error = nullptr;
    const gboolean ok = g_file_trash(file, nullptr, &error);
    g_object_unref(file);
    return done(ok, error);
}

void GioFileActions::alert(const std::string& text) {
    log.warning(text);
    // GTK needs valid UTF-8, while the text may carry file names in any bytes. It is passed
    // through "%s" so that a percent sign in it is not read as a format.
    gchar* shown = g_utf8_make_valid(text.c_str(), -1);
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_DESTROY_WITH_PARENT,
                                               GTK_MESSAGE_WARNING, GTK_BUTTONS_OK, "%s", shown);
    g_free(shown);
    gtk_window_set_title(GTK_WINDOW(dialog), "Nivora");
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    // The dialog is shown without waiting, so alert() returns at once; any response, closing the
    // window included, destroys it.
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(dialog);
}

}  // namespace nivora
