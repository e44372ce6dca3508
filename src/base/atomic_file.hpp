#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/expected.hpp"

namespace nivora {

// Our own stored files (settings, icon places, shelves, the journal, pins) are a few kilobytes:
// one past this size is damage or a trap, and is not read.
inline constexpr std::size_t kStoredFileLimit = std::size_t(8) << 20;
// Pages, pictures and lists other programs keep, read whole.
inline constexpr std::size_t kLargeFileLimit = std::size_t(256) << 20;

// Writes the whole file or nothing: a temporary beside it, flushed, then renamed over it. On a
// failure (a full disk, a read-only folder) the old file is untouched and the error says which
// step failed and why. `mode` is the new file's.
Expected<> writeFileAtomically(const std::filesystem::path& file, std::string_view contents,
                               unsigned mode = 0644);

// The whole contents of a regular file of at most `limit` bytes, or what was found instead:
// nothing there ("missing"), a folder, something that is not a file (a FIFO, a device, a link
// to one: refused without waiting on it), a file too large, or one that cannot be read.
Expected<std::string> readFile(const std::filesystem::path& file,
                               std::size_t limit = kStoredFileLimit);

}  // namespace nivora
