#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nivora {

// Writes the whole file or nothing: a temporary beside it, flushed, then renamed over it.
// Returns false when any step fails; the old file is then untouched.
bool writeFileAtomically(const std::filesystem::path& file, std::string_view contents);

// The file's whole contents, or nothing when it cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& file);

}  // namespace nivora
