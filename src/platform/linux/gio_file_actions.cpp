#include "platform/linux/gio_file_actions.hpp"

#include <gtk/gtk.h>

#include "base/log.hpp"
#include "platform/linux/gio_launchers.hpp"
#include "platform/linux/gio_transfer.hpp"
#include "platform/linux/gtk_launch_question.hpp"

namespace nivora {
namespace {

const Log log{"desktop"};

ErrorKind kindOf(const GError* error) {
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

Expected<> done(gboolean ok, GError* error) {
    if (ok) return {};
    Error why{kindOf(error), 0, error ? error->message : "unknown error"};
    if (error) g_error_free(error);
    return fail(std::move(why));
}

}  // namespace

// Never through the launcher's own command, even for a .desktop file: only launch() runs one.
Expected<> GioFileActions::open(const std::filesystem::path& entry) {
    GAppLaunchContext* context =
        G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(gdk_display_get_default()));
    GError* error = nullptr;
    gboolean ok = FALSE;
    if (gchar* uri = g_filename_to_uri(entry.c_str(), nullptr, &error)) {
        ok = g_app_info_launch_default_for_uri(uri, context, &error);
        g_free(uri);
    }
    g_object_unref(context);
    return done(ok, error);
}

LaunchFacts GioFileActions::launchFacts(const std::filesystem::path& entry) {
    return launchFactsOf(entry);
}

std::string GioFileActions::commandOf(const std::filesystem::path& launcher) {
    return launcherCommand(launcher);
}

Expected<> GioFileActions::launch(const std::filesystem::path& launcher,
                                  const std::vector<std::filesystem::path>& files) {
    return runLauncher(launcher, files);
}

Expected<> GioFileActions::trust(const std::filesystem::path& launcher) {
    return trustLauncher(launcher);
}

void GioFileActions::askToLaunch(const LaunchQuestion& question,
                                 std::function<void(LaunchAnswer)> answer) {
    askBeforeLaunching(question, std::move(answer));
}

bool GioFileActions::sameFileSystem(const std::filesystem::path& a,
                                    const std::filesystem::path& b) {
    auto id = [](const std::filesystem::path& path) {
        GFile* file = g_file_new_for_path(path.c_str());
        GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_ID_FILESYSTEM,
                                            G_FILE_QUERY_INFO_NOFOLLOW_SYMLINKS, nullptr, nullptr);
        std::string out;
        if (info) {
            if (const char* found =
                    g_file_info_get_attribute_string(info, G_FILE_ATTRIBUTE_ID_FILESYSTEM))
                out = found;
            g_object_unref(info);
        }
        g_object_unref(file);
        return out;
    };
    const std::string first = id(a);
    return !first.empty() && first == id(b);
}

void GioFileActions::transfer(std::vector<std::filesystem::path> sources,
                              const std::filesystem::path& folder, DropAction action,
                              std::function<void(std::vector<std::string>)> finished) {
    transferFiles(std::move(sources), folder, action, std::move(finished));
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
    gchar* shown = g_utf8_make_valid(text.c_str(), -1);
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_DESTROY_WITH_PARENT,
                                               GTK_MESSAGE_WARNING, GTK_BUTTONS_OK, "%s", shown);
    g_free(shown);
    gtk_window_set_title(GTK_WINDOW(dialog), "Nivora");
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(dialog);
}

}  // namespace nivora
