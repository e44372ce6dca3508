/*
 * Collects what a caller needs to decide whether a .desktop file may run, reads its command,
 * launches it through GIO and marks it as allowed. The deciding is left to the caller: runLauncher
 * does not consult launchFactsOf. What trustLauncher sets, the owner's execute bit and the
 * metadata mark, is what launchFactsOf reads back.
 */
#include "platform/linux/gio_launchers.hpp"

#include <gdk/gdk.h>
#include <gio/gdesktopappinfo.h>
#include <sys/stat.h>

#include <algorithm>

#include "base/translation.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

constexpr const char* kTrusted = "metadata::trusted";

// Takes over the error and frees it once its message is copied; a null error is allowed.
Expected<> failed(const std::string& doing, GError* error) {
    Error why{ErrorKind::io, 0, doing + ": " + (error ? error->message : "unknown error")};
    g_clear_error(&error);
    return fail(std::move(why));
}

// Put there by a package: the entry, or what it links to, lies in an applications folder of
// the system's data folders (never the user's own, which any program may write).
bool packaged(const fs::path& entry) {
    std::error_code ec;
    // Links are resolved, so a link on the desktop is judged by the file it leads to. A missing
    // file or dangling link counts as not packaged.
    const fs::path real = fs::canonical(entry, ec);
    if (ec) return false;
    for (const gchar* const* dir = g_get_system_data_dirs(); *dir; ++dir) {
        const fs::path apps = fs::weakly_canonical(fs::path(*dir) / "applications", ec);
        if (ec) continue;
        // In it or in a folder of it (some packages keep theirs in one).
        auto [end, _] = std::mismatch(apps.begin(), apps.end(), real.begin(), real.end());
        // Whole path components were compared: /usr/share/applications matches
        // /usr/share/applications/kde/x.desktop, but not /usr/share/applications-old/x.desktop.
        if (end == apps.end()) return true;
    }
    return false;
}

}  // namespace

LaunchFacts launchFactsOf(const fs::path& entry) {
    LaunchFacts facts;
    facts.launcher = entry.extension() == ".desktop";
    if (!facts.launcher) return facts;
    struct stat st {};
    // stat follows links, so the execute bit is that of the file linked to.
    facts.ownerExecutable = ::stat(entry.c_str(), &st) == 0 && (st.st_mode & S_IXUSR);
    GFile* file = g_file_new_for_path(entry.c_str());
    if (GFileInfo* info =
            g_file_query_info(file, kTrusted, G_FILE_QUERY_INFO_NONE, nullptr, nullptr)) {
        const char* mark = g_file_info_get_attribute_string(info, kTrusted);
        // An attribute that is not set gives null, and only the exact text "true" counts. The
        // string belongs to info, so it is read before info is released.
        facts.markedTrusted = mark && std::string(mark) == "true";
        g_object_unref(info);
    }
    g_object_unref(file);
    facts.packaged = packaged(entry);
    return facts;
}

std::string launcherCommand(const fs::path& launcher) {
    GKeyFile* keys = g_key_file_new();
    std::string command;
    if (g_key_file_load_from_file(keys, launcher.c_str(), G_KEY_FILE_NONE, nullptr))
        if (gchar* exec = g_key_file_get_value(keys, G_KEY_FILE_DESKTOP_GROUP,
                                               G_KEY_FILE_DESKTOP_KEY_EXEC, nullptr)) {
            // g_key_file_get_value leaves escape sequences as they stand, where
            // g_key_file_get_string would decode them.
            command = exec;
            g_free(exec);
        }
    g_key_file_free(keys);
    return command;
}

Expected<> runLauncher(const fs::path& launcher, const std::vector<fs::path>& files) {
    GDesktopAppInfo* app = g_desktop_app_info_new_from_filename(launcher.c_str());
    if (!app) return fail(_("It is not a launcher of an application this system can run."));
    GList* list = nullptr;
    // Prepending from the back keeps the order without walking the list each time: for a, b it
    // adds b, then a, giving a, b.
    for (auto it = files.rbegin(); it != files.rend(); ++it)
        list = g_list_prepend(list, g_file_new_for_path(it->c_str()));
    GAppLaunchContext* context =
        G_APP_LAUNCH_CONTEXT(gdk_display_get_app_launch_context(gdk_display_get_default()));
    GError* error = nullptr;
    const gboolean ok = g_app_info_launch(G_APP_INFO(app), list, context, &error);
    g_object_unref(context);
    g_list_free_full(list, g_object_unref);
    g_object_unref(app);
    if (!ok) return failed("Launching failed", error);
    return {};
}

Expected<> trustLauncher(const fs::path& launcher) {
    struct stat st {};
    // The bit is added to the mode just read, so the other permissions stay: 0644 becomes 0744.
    // errno comes from whichever call failed.
    if (::stat(launcher.c_str(), &st) != 0 || ::chmod(launcher.c_str(), st.st_mode | S_IXUSR) != 0)
        return failErrno(errno, "cannot make " + launcher.filename().string() + " executable");
    GFile* file = g_file_new_for_path(launcher.c_str());
    GError* error = nullptr;
    const gboolean ok = g_file_set_attribute_string(file, kTrusted, "true", G_FILE_QUERY_INFO_NONE,
                                                    nullptr, &error);
    g_object_unref(file);
    if (!ok) return failed("The desktop's file metadata is not available", error);
    return {};
}

}  // namespace nivora
