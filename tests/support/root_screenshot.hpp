#pragma once
// What the X display shows: the root window's pixels, composed of every window on it.
#include <optional>

#include "platform/drawable_reader.hpp"

namespace nivora::test {

// The root window of $DISPLAY as opaque RGBA; nothing without a display. Needs X11 linked.
std::optional<DrawablePixels> rootScreenshot();

}  // namespace nivora::test
