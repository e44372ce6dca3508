#pragma once
// What a drop of files does, the way Linux file managers decide it: Shift moves, Control copies,
// Control and Shift link; without a key, files on the same file system move and others copy.
#include <optional>

#include "desktop/icon_selection.hpp"
#include "platform/icon_layer_view.hpp"

namespace nivora {

// What the drop does; nothing when the source does not offer what the keys ask for.
std::optional<DropAction> dropActionOf(Modifiers mods, bool sameFileSystem, DropOffer allowed = {});

}  // namespace nivora
