#pragma once
// The freedesktop recently-used list ("recently-used.xbel" in the user's data folder).
#include <filesystem>
#include <string_view>

#include "platform/recent_files.hpp"

namespace nivora {

// Local files of an XBEL text, each with the later of its "modified" and "visited" dates.
// Entries that are not local files, or have neither date, are left out.
RecentUse parseRecentlyUsed(std::string_view xbel);

class XbelRecentFiles : public RecentFiles {
  public:
    explicit XbelRecentFiles(std::filesystem::path file) : file_(std::move(file)) {}
    // The list of this session: $XDG_DATA_HOME/recently-used.xbel.
    static std::filesystem::path defaultFile();
    RecentUse read() const override;

  private:
    std::filesystem::path file_;
};

}  // namespace nivora
