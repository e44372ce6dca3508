#pragma once
// Moving desktop entries without ever replacing or losing one.
#include <filesystem>

#include "base/expected.hpp"

namespace nivora {

// Whether anything, even a dangling symbolic link, is at the path.
bool entryExists(const std::filesystem::path& path);

// Moves a file, folder or symbolic link to `to`, which must be free: a taken target fails as
// `exists` (EEXIST) and nothing moves. Within a file system this is one no-replace rename. Across
// file systems the entry is copied under a temporary name beside the target, flushed, put in place
// without replacing, and only then removed from its source; an interruption can leave a copy
// in both places, never in neither.
Expected<> moveNoReplace(const std::filesystem::path& from, const std::filesystem::path& to);

// Moves an unreadable file (or whatever is in its place) aside to the first free
// "<name>.corrupt", "<name> 2.corrupt" ... beside it, replacing nothing. Where it went, or why
// it could not be moved.
Expected<std::filesystem::path> keepAside(const std::filesystem::path& file);

// Flushes a folder's entries (names added, renamed or removed) to the disk.
void syncFolder(const std::filesystem::path& folder);

}  // namespace nivora
