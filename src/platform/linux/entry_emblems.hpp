#pragma once
// The small badges file managers put on an entry's icon: a symbolic link, or an entry the user
// cannot read. Names from the icon theme's emblems.
#include <filesystem>
#include <optional>
#include <string>

namespace nivora {

// "emblem-symbolic-link" for a link (broken or not), else "emblem-unreadable" for an entry the
// user may not read; nothing for the rest.
std::optional<std::string> emblemOf(const std::filesystem::path& entry);

}  // namespace nivora
