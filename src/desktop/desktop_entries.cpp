#include "desktop/desktop_entries.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace nivora {
namespace fs = std::filesystem;
namespace {

// A link to a folder shows as a folder, a broken link as a file; other entries need no look
// beyond the listing itself.
bool isFolder(DIR* folder, const dirent& entry) {
    if (entry.d_type == DT_DIR) return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) return false;
    struct stat st {};
    return fstatat(dirfd(folder), entry.d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// Read with readdir rather than std::filesystem: ten thousand entries are listed at every change
// of the folder, and a path object per entry was most of the cost.
Expected<std::vector<DesktopEntry>> listDesktop(const fs::path& folder) {
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return fail("The Desktop folder " + folder.string() +
                    " cannot be read: " + std::strerror(errno));
    std::vector<DesktopEntry> entries;
    int error = 0;
    for (;;) {
        errno = 0;
        const dirent* entry = readdir(dir);
        if (!entry) {
            error = errno;
            break;
        }
        if (entry->d_name[0] == '.') continue;
        entries.push_back({entry->d_name, isFolder(dir, *entry)});
    }
    closedir(dir);
    if (error != 0)
        return fail("Listing the Desktop folder failed: " + std::string(std::strerror(error)));
    std::sort(entries.begin(), entries.end(),
              [](const DesktopEntry& a, const DesktopEntry& b) { return a.name < b.name; });
    return entries;
}

Expected<std::optional<DesktopEntry>> entryAt(const fs::path& folder, const std::string& name) {
    if (name.empty() || name[0] == '.' || name.find('/') != std::string::npos)
        return std::optional<DesktopEntry>{};
    const fs::path path = folder / name;
    struct stat st {};
    if (lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return std::optional<DesktopEntry>{};
        return fail("The Desktop folder " + folder.string() +
                    " cannot be read: " + std::strerror(errno));
    }
    bool isFolder = S_ISDIR(st.st_mode);
    if (S_ISLNK(st.st_mode)) isFolder = stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    return std::optional<DesktopEntry>{DesktopEntry{name, isFolder}};
}

}  // namespace nivora
