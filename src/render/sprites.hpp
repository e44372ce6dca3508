#pragma once
// The sprite pictures the program draws itself: the atlases of glitter, petals, leaves and
// bubbles (eight 128 x 128 cells in a row), the raindrop streak and the soft light disc.
#include <optional>
#include <string_view>

#include "render/picture.hpp"

namespace nivora {

// "glitter", "petals" and "leaves" get their own cells; any other kind gets bubbles.
std::optional<RgbaPicture> drawAtlas(std::string_view kind);
std::optional<RgbaPicture> drawRaindrop();
std::optional<RgbaPicture> drawLightDisc();

}  // namespace nivora
