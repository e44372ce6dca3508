#pragma once
// The tidy folder's own icon: a folder with a white snowflake over a soft blue shadow.
#include <filesystem>

#include "base/expected.hpp"
#include "base/picture.hpp"
#include "platform/workspace.hpp"

namespace nivora {

struct TidyFolderIcon {
    static constexpr int side = 1024;
    static Expected<Picture> make();
    // Sets the icon on an existing folder that has no custom icon yet; whether it was set.
    static bool apply(const std::filesystem::path& folder, Workspace& workspace);
};

}  // namespace nivora
