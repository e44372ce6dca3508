#pragma once
// A desktop file's icon as a PNG data address, for the flight of icons.
#include <filesystem>
#include <string>

#include "base/expected.hpp"
#include "platform/workspace.hpp"

namespace nivora {

// Twice the icon size in pixels, at least 32: pictures as thumbnails on a white mat, other
// files as the file manager's icon.
Expected<std::string> iconDataURL(const Workspace& workspace, const std::filesystem::path& path,
                                  double size);

}  // namespace nivora
