#pragma once
// "Set up keyboard shortcuts": the desktop's custom shortcuts that run our hot keys' actions
// through the session bus, added once and taken away by the same command.
#include <string>

#include "base/expected.hpp"
#include "platform/custom_shortcuts.hpp"

namespace nivora {

enum class ShortcutChange { added, removed };

// Ours are the shortcuts whose command runs one of the application's actions.
Expected<ShortcutChange> toggleCustomShortcuts(CustomShortcuts& shortcuts,
                                               const std::string& applicationId);

}  // namespace nivora
