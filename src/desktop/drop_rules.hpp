#pragma once
// What a drop of files does, the way Linux file managers decide it: Shift moves, Control copies,
// Control and Shift link; without a key, files on the same file system move and others copy.
// And the drops that must not happen at all.
#include <filesystem>
#include <optional>
#include <string>

#include "desktop/icon_selection.hpp"
#include "platform/icon_layer_view.hpp"

namespace nivora {

// What the drop does; nothing when the source does not offer what the keys ask for.
std::optional<DropAction> dropActionOf(Modifiers mods, bool sameFileSystem, DropOffer allowed = {});

// Why `source` cannot go into `folder` by `action`, in words; nothing when it can. A folder into
// itself or into a folder inside it, or a file moved onto the folder it is in already.
std::optional<std::string> dropRefusal(const std::filesystem::path& source,
                                       const std::filesystem::path& folder, DropAction action);

}  // namespace nivora
