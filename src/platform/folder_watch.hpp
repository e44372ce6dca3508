#pragma once
// Watches a folder for entries that come, go, are renamed or are written, and for the folder
// itself being renamed or deleted.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scheduler.hpp"

namespace nivora {

// What a burst of changes touched.
struct FolderChange {
    // Entries that came, went, were renamed (both names) or written, each once, in name order.
    std::vector<std::string> names;
    // Names may have been missed (too many, the watch's queue overflowed, another folder took the
    // path's place): only a new listing tells what is there.
    bool whole = false;
};

// Watching stops when this is destroyed.
class FolderWatch {
  public:
    virtual ~FolderWatch() = default;
};

class FolderWatcher {
  public:
    virtual ~FolderWatcher() = default;
    // Posts onChange to target after each burst of changes, the bursts of a short while made
    // one. Nothing when the folder cannot be watched.
    virtual std::unique_ptr<FolderWatch> watch(
        const std::filesystem::path& folder, Scheduler& target,
        std::function<void(const FolderChange&)> onChange) = 0;
};

}  // namespace nivora
