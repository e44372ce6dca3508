/*
 * Answers questions about the desktop session: it lists the user's processes from /proc, reads the
 * animation switch from GTK, and passes icon, thumbnail and reveal requests to the file picture
 * helpers. The only state is the folder that custom icons are written to.
 */
#include "platform/linux/linux_workspace.hpp"

#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/linux/file_pictures.hpp"

namespace nivora {

std::vector<RunningApp> LinuxWorkspace::runningApplications() const {
    std::vector<RunningApp> apps;
    std::error_code ec;
    // With the error code given, a /proc that cannot be opened yields an empty list instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const auto name = entry.path().filename().string();
        // Process folders are named by their number: "1234" is kept, "self" and "meminfo" are
        // skipped.
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        struct stat st {};
        // A process may end between the listing and this call, so a failed stat just skips it, as
        // does another user's process.
        if (stat(entry.path().c_str(), &st) != 0 || st.st_uid != getuid()) continue;
        RunningApp app;
        app.pid = pid_t(std::stol(name));
        std::ifstream(entry.path() / "comm") >> app.name;
        apps.push_back(std::move(app));
    }
    return apps;
}

void LinuxWorkspace::revealFile(const std::filesystem::path& file) {
    revealInFileManager(file);
}

bool LinuxWorkspace::hasCustomIcon(const std::filesystem::path& folder) const {
    return folderHasCustomIcon(folder);
}

Expected<> LinuxWorkspace::setCustomIcon(const std::filesystem::path& folder, const Picture& icon) {
    // A folder /home/me/Games gets its picture at Games.png in iconFolder_.
    return setFolderCustomIcon(folder, icon, iconFolder_ / (folder.filename().string() + ".png"));
}

std::optional<Picture> LinuxWorkspace::fileIcon(const std::filesystem::path& file, int side) const {
    return themeFileIcon(file, side);
}

std::optional<Picture> LinuxWorkspace::thumbnail(const std::filesystem::path& file,
                                                 int maxSide) const {
    return pixbufThumbnail(file, maxSide);
}

// GTK's own switch for animations, which desktops turn off for their reduce-motion option.
bool LinuxWorkspace::reduceMotion() const {
    GtkSettings* settings = gtk_settings_get_default();
    // GTK has no settings object without a default screen; motion is then left on.
    if (!settings) return false;
    gboolean animations = TRUE;
    g_object_get(settings, "gtk-enable-animations", &animations, nullptr);
    return !animations;
}

}  // namespace nivora
