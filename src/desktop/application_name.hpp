#pragma once
#include <string_view>

namespace nivora {

// Whether a desktop entry is an application by its name alone: a macOS-style ".app" bundle,
// a ".desktop" launcher or an AppImage, in any case. Applications are never tidied and never
// get snow.
bool isApplicationName(std::string_view name);

}  // namespace nivora
