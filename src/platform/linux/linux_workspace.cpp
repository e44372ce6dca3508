#include "platform/linux/linux_workspace.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "platform/linux/file_pictures.hpp"

namespace nivora {

std::vector<RunningApp> LinuxWorkspace::runningApplications() const {
    std::vector<RunningApp> apps;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const auto name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        struct stat st {};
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

bool LinuxWorkspace::setCustomIcon(const std::filesystem::path& folder, const Picture& icon) {
    std::error_code ec;
    std::filesystem::create_directories(iconFolder_, ec);
    return setFolderCustomIcon(folder, icon, iconFolder_ / (folder.filename().string() + ".png"));
}

std::optional<Picture> LinuxWorkspace::fileIcon(const std::filesystem::path& file, int side) const {
    return themeFileIcon(file, side);
}

std::optional<Picture> LinuxWorkspace::thumbnail(const std::filesystem::path& file,
                                                 int maxSide) const {
    return pixbufThumbnail(file, maxSide);
}

}  // namespace nivora
