#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "base/expected.hpp"

namespace nivora {

// Writes the whole file or nothing: a temporary beside it, flushed, then renamed over it.
// Returns false when any step fails; the old file is then untouched. `mode` is the new file's.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents,
                         unsigned mode = 0644);

// The file's whole contents, or what was found instead: nothing there ("missing"), a folder, or
// a file that cannot be read ("unreadable").
Expected<std::string> readFile(const std::filesystem::path& file);

}  // namespace nivora
