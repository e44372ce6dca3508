#pragma once
// The preferences window's pages made from the menu: one page per section, a submenu of choices
// as one choice, a slider's steps as a slider, the scenes as a gallery of their pictures.
#include <filesystem>
#include <string>

#include "platform/preferences_window.hpp"
#include "platform/tray.hpp"

namespace nivora {

struct Gallery {
    std::filesystem::path root;  // the asset root the pictures are found under
    std::string scene;           // the scene the globe shows, the picture of the globe's tile
};

PreferencePages preferencePages(const Menu& menu, const Gallery& pictures);

}  // namespace nivora
