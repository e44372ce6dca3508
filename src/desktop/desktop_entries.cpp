#include "desktop/desktop_entries.hpp"

#include <algorithm>

namespace nivora {
namespace fs = std::filesystem;

Expected<std::vector<DesktopEntry>> listDesktop(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return fail("The Desktop folder " + folder.string() + " cannot be read: " + ec.message());
    std::vector<DesktopEntry> entries;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string name = it->path().filename().string();
        if (name.empty() || name[0] == '.') continue;
        std::error_code kind;
        // A link to a folder shows as a folder, a broken link as a file; other entries need
        // no look beyond the listing itself.
        entries.push_back({std::move(name), it->is_directory(kind)});
    }
    if (ec) return fail("Listing the Desktop folder failed: " + ec.message());
    std::sort(entries.begin(), entries.end(),
              [](const DesktopEntry& a, const DesktopEntry& b) { return a.name < b.name; });
    return entries;
}

}  // namespace nivora
