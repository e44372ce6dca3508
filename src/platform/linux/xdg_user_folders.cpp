#include "platform/linux/xdg_user_folders.hpp"

#include <algorithm>

#include "base/log.hpp"
#include "platform/linux/xdg_paths.hpp"

namespace nivora {
namespace {

const Log log{"desktop"};
constexpr const char* kUserDirs = "user-dirs.dirs";

}  // namespace

XdgUserFolders::XdgUserFolders(FolderWatcher& watcher, Scheduler& main,
                               std::filesystem::path desktop)
    : watcher_(watcher), main_(main), desktop_(std::move(desktop)) {}

void XdgUserFolders::onDesktopMoved(std::function<void(const std::filesystem::path&)> handler) {
    moved_ = std::move(handler);
    if (watch_) return;
    // The folder that holds user-dirs.dirs rather than the file, which may be replaced by a new
    // one (xdg-user-dirs-update) as well as written in place.
    watch_ = watcher_.watch(xdgConfigHome(), main_, guard_.wrap([this](const FolderChange& change) {
        const auto& names = change.names;
        if (change.whole || std::find(names.begin(), names.end(), kUserDirs) != names.end())
            reread();
    }));
    // Set again since the start, maybe, with nobody watching yet.
    main_.post(guard_.wrap([this] { reread(); }));
}

void XdgUserFolders::reread() {
    std::filesystem::path desktop = xdgUserDir("DESKTOP", "Desktop");
    if (desktop == desktop_) return;
    log.info("The Desktop folder is now " + desktop.string() + " (was " + desktop_.string() + ")");
    desktop_ = std::move(desktop);
    if (moved_) moved_(desktop_);
}

}  // namespace nivora
