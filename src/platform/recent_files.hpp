#pragma once
// The desktop's record of files the user opened: when each was last used.
#include <chrono>
#include <string>
#include <unordered_map>

namespace nivora {

// Local path -> the latest visit or modification recorded for it.
using RecentUse = std::unordered_map<std::string, std::chrono::system_clock::time_point>;

class RecentFiles {
  public:
    virtual ~RecentFiles() = default;
    // The whole record, read anew; empty when there is none or it cannot be read.
    virtual RecentUse read() const = 0;
};

}  // namespace nivora
