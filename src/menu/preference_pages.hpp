#pragma once
// The preferences window's pages made from the menu: one page per section, a submenu of choices
// as one choice, a slider's steps as a slider, the scenes as a gallery of their pictures.
#include <filesystem>

#include "platform/preferences_window.hpp"
#include "platform/tray.hpp"

namespace nivora {

// root: the asset root the scene pictures are found under.
PreferencePages preferencePages(const Menu& menu, const std::filesystem::path& root);

}  // namespace nivora
