#pragma once
// Folder watching with inotify: one thread per watched folder, asleep until something changes.
// The watch follows the path: a folder that takes the place of the first is watched instead.
#include "platform/folder_watch.hpp"

namespace nivora {

class InotifyFolderWatcher : public FolderWatcher {
  public:
    std::unique_ptr<FolderWatch> watch(const std::filesystem::path& folder, Scheduler& target,
                                       std::function<void(const FolderChange&)> onChange) override;
};

}  // namespace nivora
