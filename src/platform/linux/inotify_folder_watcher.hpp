#pragma once
// Folder watching with inotify: one thread per watched folder, asleep until something changes.
#include "platform/folder_watch.hpp"

namespace nivora {

class InotifyFolderWatcher : public FolderWatcher {
  public:
    std::unique_ptr<FolderWatch> watch(const std::filesystem::path& folder, Scheduler& target,
                                       std::function<void()> onChange) override;
};

}  // namespace nivora
