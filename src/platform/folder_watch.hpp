#pragma once
// Watches a folder for entries that come, go or are renamed, and for the folder itself being
// renamed or deleted.
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/scheduler.hpp"

namespace nivora {

// Watching stops when this is destroyed.
class FolderWatch {
  public:
    virtual ~FolderWatch() = default;
};

class FolderWatcher {
  public:
    virtual ~FolderWatcher() = default;
    // Posts onChange to target after each burst of changes. Nothing when the folder cannot be
    // watched.
    virtual std::unique_ptr<FolderWatch> watch(const std::filesystem::path& folder,
                                               Scheduler& target,
                                               std::function<void()> onChange) = 0;
};

}  // namespace nivora
