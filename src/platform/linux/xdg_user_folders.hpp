#pragma once
// The XDG user directories as the user sets them while the program runs: user-dirs.dirs,
// rewritten by xdg-user-dirs-update or by hand, read again whenever it changes.
#include <filesystem>
#include <functional>
#include <memory>

#include "base/life_guard.hpp"
#include "platform/folder_watch.hpp"
#include "platform/user_folders.hpp"

namespace nivora {

class XdgUserFolders : public UserFolders {
  public:
    // desktop: the Desktop folder the program started with.
    XdgUserFolders(FolderWatcher& watcher, Scheduler& main, std::filesystem::path desktop);
    void onDesktopMoved(std::function<void(const std::filesystem::path&)> handler) override;

  private:
    void reread();

    FolderWatcher& watcher_;
    Scheduler& main_;
    std::filesystem::path desktop_;
    std::function<void(const std::filesystem::path&)> moved_;
    LifeGuard guard_;
    std::unique_ptr<FolderWatch> watch_;  // first to go: it calls the rest
};

}  // namespace nivora
