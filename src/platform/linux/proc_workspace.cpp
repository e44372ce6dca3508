/*
 * Lists the processes that belong to the current user by walking the numbered folders of /proc,
 * with no need of GTK or a display.
 */
#include "platform/linux/proc_workspace.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace nivora {

std::vector<RunningApp> ProcWorkspace::runningApplications() const {
    std::vector<RunningApp> apps;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ec)) {
        const auto name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) continue;
        struct stat st {};
        // The owner of a process's folder tells whose process it is; one that has ended since the
        // listing fails here and is left out.
        if (stat(entry.path().c_str(), &st) != 0 || st.st_uid != getuid()) continue;
        RunningApp app;
        app.pid = pid_t(std::stol(name));
        std::ifstream(entry.path() / "comm") >> app.name;
        apps.push_back(std::move(app));
    }
    return apps;
}

}  // namespace nivora
