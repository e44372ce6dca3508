/*
 * Carries out what a user asks of desktop entries: most calls go to GIO, and its GError comes back
 * through done() as an Expected<>. Launchers, restoring from the trash and the question before a
 * launch are handed on to helpers included here. Showing entries and their properties goes to the
 * file manager over the session bus first, with a fallback here when no reply comes. The dialogs
 * built here are shown without waiting: what they need later is copied to the heap and freed when
 * their signal handler or timer goes, so they depend on a running GLib main loop.
 */
#include "platform/linux/gio_file_actions.hpp"

#include <gio/gdesktopappinfo.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/log.hpp"
#include "base/translation.hpp"
#include "platform/linux/gio_launchers.hpp"
#include "platform/linux/gio_trash.hpp"
#include "platform/linux/gtk_launch_question.hpp"

namespace nivora {
namespace {

const Log log{"desktop"};

// Only GIO's own error domain is told apart. A missing error, or one from another domain such as a
// failed conversion of a file name, counts as io. A read-only place counts as denied, like missing
// permission.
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

// Ends a GIO call: takes over the error and frees it, so callers must not touch it afterwards. The
// kind and the message are read before the error is freed.
Expected<> done(gboolean ok, GError* error) {
    if (ok) return {};
    Error why{kindOf(error), 0, error ? error->message : "unknown error"};
    if (error) g_error_free(error);
    return fail(std::move(why));
}

// The caller owns the context and has to unref it. It ties the started program to the default
// display.
GAppLaunchContext* launchContext() {
    return G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(gdk_display_get_default()));
}

// Hands the entries over in a single launch; with no entries the list stays null and the
// application starts without files. The list and its GFiles remain ours, so they are freed whether
// or not the launch worked.
Expected<> launchApplication(GAppInfo* application,
                             const std::vector<std::filesystem::path>& entries) {
    GList* files = nullptr;
    for (const auto& entry : entries)
        files = g_list_append(files, g_file_new_for_path(entry.c_str()));
    GAppLaunchContext* context = launchContext();
    GError* error = nullptr;
    const gboolean ok = g_app_info_launch(application, files, context, &error);
    g_object_unref(context);
    g_list_free_full(files, g_object_unref);
    return done(ok, error);
}

std::string uriOf(const std::filesystem::path& path) {
    gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    std::string out = uri ? uri : "";
    g_free(uri);
    return out;
}

// Calls a method of the file manager's bus interface with the entries' URIs; `otherwise` runs
// when no file manager answers.
void askFileManager(const char* method, const std::vector<std::filesystem::path>& entries,
                    void (*otherwise)(const std::vector<std::filesystem::path>&)) {
    GVariantBuilder uris;
    g_variant_builder_init(&uris, G_VARIANT_TYPE("as"));
    for (const auto& entry : entries) g_variant_builder_add(&uris, "s", uriOf(entry).c_str());
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    // Without a session bus the fallback runs before this function returns; in the other case it
    // runs later, from the main loop.
    if (!bus) return otherwise(entries);
    // The answer comes after this function has returned, so the entries and the fallback are
    // copied to the heap. The callback runs once, for a reply as for an error, and deletes them at
    // its end.
    auto* kept = new std::pair(entries, otherwise);
    // Both methods asked for here take a list of URIs and a startup id, hence "(ass)";
    // g_variant_new uses up the builder. No reply type is given, as only the arrival of a reply
    // matters. The call gives up after 5000 ms.
    g_dbus_connection_call(
        bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        "org.freedesktop.FileManager1", method, g_variant_new("(ass)", &uris, ""), nullptr,
        G_DBUS_CALL_FLAGS_NONE, 5000, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            auto* asked = static_cast<decltype(kept)>(data);
            GError* error = nullptr;
            GVariant* reply =
                g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
            if (reply) {
                g_variant_unref(reply);
            } else {
                // A timeout or an error from the file manager ends here too, not only a missing
                // service.
                log.info(std::string("No file manager answered: ") + error->message);
                g_error_free(error);
                asked->second(asked->first);
            }
            delete asked;
        },
        kept);
    // Drops only our own reference; the call under way keeps the connection alive.
    g_object_unref(bus);
}

// Fallback for showing entries: opens the folder of the first one and selects nothing. For
// /home/u/Desktop/a.txt that is /home/u/Desktop; entries lying in other folders are left out.
void openFolderOf(const std::vector<std::filesystem::path>& entries) {
    if (entries.empty()) return;
    const std::string uri = uriOf(entries.front().parent_path());
    GAppLaunchContext* context = launchContext();
    GError* error = nullptr;
    if (!g_app_info_launch_default_for_uri(uri.c_str(), context, &error)) {
        log.warning(std::string("The folder could not be opened: ") + error->message);
        g_error_free(error);
    }
    g_object_unref(context);
}

// A small window of our own with what a properties window shows first.
void describe(const std::vector<std::filesystem::path>& entries) {
    // Only the first entry is described, however many were asked for.
    if (entries.empty()) return;
    GFile* file = g_file_new_for_path(entries.front().c_str());
    // Links are followed here, so a link to a file shows the size, type and date of that file.
    GFileInfo* info = g_file_query_info(
        file, "standard::display-name,standard::content-type,standard::size,time::modified",
        G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    g_object_unref(file);
    std::string text;
    if (!info) {
        text = printed(_("“%s” is no longer there."), entries.front().filename().string().c_str());
    } else {
        gchar* type = g_content_type_get_description(g_file_info_get_content_type(info));
        gchar* size = g_format_size(static_cast<guint64>(g_file_info_get_size(info)));
        // Null when the file system gives no date, which is why both the text and the unref below
        // look at it first.
        GDateTime* modified = g_file_info_get_modification_date_time(info);
        gchar* when = modified ? g_date_time_format(modified, "%x %X") : g_strdup(_("unknown"));
        // A path is bytes in no certain encoding; this gives a UTF-8 form meant for display only,
        // not for opening the folder.
        gchar* where = g_filename_display_name(entries.front().parent_path().c_str());
        // TRANSLATORS: the rows of a file's properties: its name, type, size, date and folder.
        text = printed(_("Name: %s\nType: %s\nSize: %s\nModified: %s\nLocation: %s"),
                       g_file_info_get_display_name(info), type, size, when, where);
        g_free(type);
        g_free(size);
        g_free(when);
        g_free(where);
        if (modified) g_date_time_unref(modified);
        g_object_unref(info);
    }
    // The entry's name may hold bytes that are not UTF-8, which GTK's labels need; they are
    // replaced before the text is shown.
    gchar* shown = g_utf8_make_valid(text.c_str(), -1);
    // The text goes in through "%s", so a percent sign in a file's name is not read as a format.
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_DESTROY_WITH_PARENT,
                                               GTK_MESSAGE_INFO, GTK_BUTTONS_CLOSE, "%s", shown);
    g_free(shown);
    gtk_window_set_title(GTK_WINDOW(dialog), "Properties");
    // Closing the window by its button or its frame both give a response, and either destroys it.
    // Nothing waits for that: the function returns with the window open.
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show(dialog);
}

}  // namespace

// Never through the launcher's own command, even for a .desktop file: only launch() runs one.
Expected<> GioFileActions::open(const std::filesystem::path& entry) {
    GAppLaunchContext* context =
        G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(gdk_display_get_default()));
    GError* error = nullptr;
    gboolean ok = FALSE;
    // The launch is tried only when the conversion worked, so at most one of the two calls sets
    // error. If the conversion fails, ok is still FALSE and done() reports its error.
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

// Compares the ids GIO gives the file systems of both paths. A link counts by the place where it
// lies itself, not by its target.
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
    // An id that could not be read is empty. Two unreadable paths would compare equal, so an empty
    // first id means no; an empty second one then cannot match.
    return !first.empty() && first == id(b);
}

// Makes one link for each source and goes on after a failure. The result holds a message for each
// that failed, so an empty one means all were made. /a/x.txt linked into /d becomes /d/x.txt; a
// second source also named x.txt then fails, as the name is taken.
std::vector<std::string> GioFileActions::link(const std::vector<std::filesystem::path>& sources,
                                              const std::filesystem::path& folder) {
    std::vector<std::string> failures;
    for (const std::filesystem::path& source : sources) {
        // symlink() never replaces: a taken name fails with EEXIST.
        if (::symlink(source.c_str(), (folder / source.filename()).c_str()) == 0) continue;
        // Kept at once, because building the message may call functions that change errno.
        const int code = errno;
        // TRANSLATORS: a file's name, then the system's reason.
        failures.push_back(printed(_("“%s” could not be linked: %s"),
                                   source.filename().string().c_str(), std::strerror(code)));
    }
    return failures;
}

// Does not fall back to deleting: where there is no trash, GIO's "not supported" reaches the
// caller as ErrorKind::unsupported, and the entry stays.
Expected<> GioFileActions::trash(const std::filesystem::path& entry) {
    GFile* file = g_file_new_for_path(entry.c_str());
    GError* error = nullptr;
    const gboolean ok = g_file_trash(file, nullptr, &error);
    g_object_unref(file);
    return done(ok, error);
}

Expected<> GioFileActions::restore(const std::filesystem::path& entry) {
    return restoreFromTrash(entry);
}

// Links are removed, never followed.
Expected<> GioFileActions::remove(const std::filesystem::path& entry) {
    std::error_code error;
    // Takes a folder with all it holds. An entry that is already gone is no error. A failure
    // midway leaves what was not yet deleted, and what was deleted is not brought back.
    std::filesystem::remove_all(entry, error);
    if (error) return failErrno(error.value(), "deleting " + entry.filename().string());
    return {};
}

// Returns at once; yes runs later from the main loop, and only when the action's button was
// pressed. Cancel, Escape and closing the window drop it without a call.
void GioFileActions::confirm(const std::string& question, const std::string& detail,
                             const std::string& action, std::function<void()> yes) {
    gchar* shown = g_utf8_make_valid(question.c_str(), -1);
    GtkWidget* dialog = gtk_message_dialog_new(nullptr, GTK_DIALOG_DESTROY_WITH_PARENT,
                                               GTK_MESSAGE_WARNING, GTK_BUTTONS_NONE, "%s", shown);
    g_free(shown);
    gtk_message_dialog_format_secondary_text(GTK_MESSAGE_DIALOG(dialog), "%s", detail.c_str());
    gtk_dialog_add_button(GTK_DIALOG(dialog), "Cancel", GTK_RESPONSE_CANCEL);
    gtk_dialog_add_button(GTK_DIALOG(dialog), action.c_str(), GTK_RESPONSE_ACCEPT);
    // Enter pressed without looking answers Cancel, not the action.
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
    gtk_window_set_title(GTK_WINDOW(dialog), "Nivora");
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    g_signal_connect_data(
        dialog, "response", G_CALLBACK(+[](GtkDialog* asked, gint response, gpointer data) {
            // The dialog goes first, so it is not left standing while yes works or opens a window
            // of its own. GLib holds the handler's closure while it runs, so the function in data
            // outlives the dialog.
            gtk_widget_destroy(GTK_WIDGET(asked));
            if (response == GTK_RESPONSE_ACCEPT) (*static_cast<std::function<void()>*>(data))();
        }),
        new std::function<void()>(std::move(yes)),
        [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); },
        GConnectFlags(0));
    gtk_widget_show(dialog);
}

// A small window at the foot of the main screen that goes after a while, as file managers' own.
void GioFileActions::offerUndo(const std::string& text, std::function<void()> undo) {
    // A popup window is not placed by the window manager, so its position is worked out below.
    GtkWidget* notice = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_set_type_hint(GTK_WINDOW(notice), GDK_WINDOW_TYPE_HINT_NOTIFICATION);
    GtkWidget* row = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 12);
    gtk_container_set_border_width(GTK_CONTAINER(row), 10);
    gchar* shown = g_utf8_make_valid(text.c_str(), -1);
    gtk_box_pack_start(GTK_BOX(row), gtk_label_new(shown), TRUE, TRUE, 0);
    g_free(shown);
    GtkWidget* button = gtk_button_new_with_label("Undo");
    gtk_box_pack_start(GTK_BOX(row), button, FALSE, FALSE, 0);
    gtk_container_add(GTK_CONTAINER(notice), row);
    // Undo runs before the window is destroyed. The function is owned by the signal's closure and
    // goes with the button, whether that was pressed or the time ran out.
    g_signal_connect_data(
        button, "clicked", G_CALLBACK(+[](GtkButton* pressed, gpointer data) {
            (*static_cast<std::function<void()>*>(data))();
            gtk_widget_destroy(gtk_widget_get_toplevel(GTK_WIDGET(pressed)));
        }),
        new std::function<void()>(std::move(undo)),
        [](gpointer data, GClosure*) { delete static_cast<std::function<void()>*>(data); },
        GConnectFlags(0));
    gtk_widget_show_all(notice);
    GdkRectangle area{};
    if (GdkMonitor* monitor = gdk_display_get_primary_monitor(gdk_display_get_default()))
        gdk_monitor_get_workarea(monitor, &area);
    int width = 0, height = 0;
    // Asked for once the row is filled and shown, since the label's length decides the width.
    gtk_window_get_size(GTK_WINDOW(notice), &width, &height);
    // Centred, 24 pixels above the foot of the work area: a notice of 300 x 50 in an area of 1920
    // x 1040 at 0,0 goes to x = 810, y = 1040 - 50 - 24 = 966.
    gtk_window_move(GTK_WINDOW(notice), area.x + (area.width - width) / 2,
                    area.y + area.height - height - 24);
    // Gone after eight seconds unless pressed before.
    auto* held = new GWeakRef;
    g_weak_ref_init(held, notice);
    g_timeout_add_seconds_full(
        G_PRIORITY_DEFAULT, 8,
        [](gpointer data) -> gboolean {
            // Gives null when the window is already gone, and otherwise a reference of our own,
            // which is dropped after the destroy.
            if (GObject* window = G_OBJECT(g_weak_ref_get(static_cast<GWeakRef*>(data)))) {
                gtk_widget_destroy(GTK_WIDGET(window));
                g_object_unref(window);
            }
            return G_SOURCE_REMOVE;
        },
        held,
        [](gpointer data) {
            // Runs when the timer's source is removed, after it has fired.
            g_weak_ref_clear(static_cast<GWeakRef*>(data));
            delete static_cast<GWeakRef*>(data);
        });
}

// Lists the default application first, then the recommended ones. An entry whose information
// cannot be read, or that has no content type, gives an empty list.
std::vector<FileApplication> GioFileActions::applicationsFor(const std::filesystem::path& entry) {
    GFile* file = g_file_new_for_path(entry.c_str());
    GFileInfo* info = g_file_query_info(file, G_FILE_ATTRIBUTE_STANDARD_CONTENT_TYPE,
                                        G_FILE_QUERY_INFO_NONE, nullptr, nullptr);
    g_object_unref(file);
    if (!info) return {};
    // This string belongs to info, so info is kept until the last use of type.
    const char* type = g_file_info_get_content_type(info);
    std::vector<FileApplication> found;
    auto add = [&](GAppInfo* application) {
        const char* id = g_app_info_get_id(application);
        // The default is usually among the recommended ones too, so an id already listed is
        // skipped: default A with recommended A, B gives A, B. An application without an id is
        // left out, as openWith() could not find it again.
        if (!id || std::any_of(found.begin(), found.end(),
                               [&](const FileApplication& known) { return known.id == id; }))
            return;
        found.push_back({id, g_app_info_get_display_name(application)});
    };
    if (type) {
        if (GAppInfo* preferred = g_app_info_get_default_for_type(type, FALSE)) {
            add(preferred);
            g_object_unref(preferred);
        }
        GList* all = g_app_info_get_recommended_for_type(type);
        for (GList* it = all; it; it = it->next) add(G_APP_INFO(it->data));
        // Frees the list and the reference it holds on each application; found has ids and names
        // only.
        g_list_free_full(all, g_object_unref);
    }
    g_object_unref(info);
    return found;
}

Expected<> GioFileActions::openWith(const std::vector<std::filesystem::path>& entries,
                                    const std::string& applicationId) {
    // Looks the id up anew, so an application removed since applicationsFor() listed it ends as
    // notFound.
    GDesktopAppInfo* application = g_desktop_app_info_new(applicationId.c_str());
    if (!application) return fail(ErrorKind::notFound, "No application " + applicationId + ".");
    Expected<> result = launchApplication(G_APP_INFO(application), entries);
    g_object_unref(application);
    return result;
}

void GioFileActions::chooseApplication(const std::filesystem::path& entry) {
    GFile* file = g_file_new_for_path(entry.c_str());
    GtkWidget* dialog = gtk_app_chooser_dialog_new(nullptr, GTK_DIALOG_DESTROY_WITH_PARENT, file);
    g_object_unref(file);
    gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
    // The dialog stays open after this call, so the path is copied; the copy is freed together
    // with the signal's closure.
    auto* kept = new std::filesystem::path(entry);
    g_signal_connect_data(
        dialog, "response", G_CALLBACK(+[](GtkDialog* chooser, gint response, gpointer data) {
            const auto& path = *static_cast<std::filesystem::path*>(data);
            if (response == GTK_RESPONSE_OK) {
                // Null when nothing is selected; then the dialog closes and nothing is launched.
                // An application that is returned is our reference to drop.
                if (GAppInfo* picked = gtk_app_chooser_get_app_info(GTK_APP_CHOOSER(chooser))) {
                    if (auto opened = launchApplication(picked, {path}); !opened)
                        log.warning("The chosen application failed: " + opened.error().text);
                    g_object_unref(picked);
                }
            }
            gtk_widget_destroy(GTK_WIDGET(chooser));
        }),
        kept, [](gpointer data, GClosure*) { delete static_cast<std::filesystem::path*>(data); },
        GConnectFlags(0));
    gtk_widget_show(dialog);
}

void GioFileActions::showInFiles(const std::vector<std::filesystem::path>& entries) {
    // When no reply comes, the folder still opens, but without the selection.
    askFileManager("ShowItems", entries, openFolderOf);
}

void GioFileActions::showProperties(const std::vector<std::filesystem::path>& entries) {
    // The fallback is a window of our own, which covers the first entry only.
    askFileManager("ShowItemProperties", entries, describe);
}

// GIO looks whether the name is free just before its rename and refuses a taken one
// (G_IO_ERROR_EXISTS); a narrow race with another program taking it in between remains.
Expected<> GioFileActions::rename(const std::filesystem::path& entry, const std::string& name) {
    GFile* file = g_file_new_for_path(entry.c_str());
    GError* error = nullptr;
    // Takes a name, not a path: GIO refuses one with a slash, which reaches the caller as
    // ErrorKind::io.
    GFile* renamed = g_file_set_display_name(file, name.c_str(), nullptr, &error);
    g_object_unref(file);
    // The result stands for the entry under its new name. Only whether there is one matters here,
    // so it is dropped; the test below compares the pointer and does not use the object.
    if (renamed) g_object_unref(renamed);
    return done(renamed != nullptr, error);
}

// Makes one level only: a missing parent gives notFound, and a name already taken gives exists,
// even if it is a folder.
Expected<> GioFileActions::makeFolder(const std::filesystem::path& folder) {
    GFile* file = g_file_new_for_path(folder.c_str());
    GError* error = nullptr;
    const gboolean ok = g_file_make_directory(file, nullptr, &error);
    g_object_unref(file);
    return done(ok, error);
}

// Logged as well as shown, so the text can still be found after the dialog is closed. The call
// does not wait for the user.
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
