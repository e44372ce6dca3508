/*
 * Picks an entry's badge from an lstat and an access check, the link test first because access
 * would follow the link.
 */
#include "platform/linux/entry_emblems.hpp"

#include <sys/stat.h>
#include <unistd.h>

namespace nivora {

std::optional<std::string> emblemOf(const std::filesystem::path& entry) {
    struct stat st {};
    if (::lstat(entry.c_str(), &st) != 0) return std::nullopt;
    if (S_ISLNK(st.st_mode)) return "emblem-symbolic-link";
    if (::access(entry.c_str(), R_OK) != 0) return "emblem-unreadable";
    return std::nullopt;
}

}  // namespace nivora
