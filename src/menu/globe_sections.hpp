#pragma once
// The items of the globe menu's four sections.
#include "menu/status_menu.hpp"

namespace nivora::menu {

Menu wallpaperSection(const MenuState& state);
Menu globeSection(const Dict& gs);
Menu desktopSection(const MenuState& state);
Menu settingsSection(const MenuState& state);
// Every look with a name, the globe first, the current one ticked.
Menu lookItems(const std::string& theme);

}  // namespace nivora::menu
