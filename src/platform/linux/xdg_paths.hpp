#pragma once
// The freedesktop base and user directories, from the environment and user-dirs.dirs.
#include <filesystem>
#include <string>

#include "platform/paths.hpp"

namespace nivora {

std::filesystem::path homeDir();
std::filesystem::path xdgDataHome();
std::filesystem::path xdgConfigHome();
std::filesystem::path xdgRuntimeDir();
// A user directory ("DESKTOP", "DOCUMENTS") from user-dirs.dirs, else home/fallback.
std::filesystem::path xdgUserDir(const std::string& name, const std::string& fallback);

// The program's folders: data and config under "Nivora".
Paths xdgPaths();

}  // namespace nivora
