#pragma once
// Desktop icons as the icon layer puts them in the model, for tests of what reads the model.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "desktop/icon_model.hpp"

namespace nivora::test {

// An icon of the given size centred on a point, its entry in folder.
inline DesktopIcon iconAt(const std::string& name, Point centre,
                          std::optional<double> age = std::nullopt,
                          const std::filesystem::path& folder = "/home/user/Desktop",
                          double size = 64) {
    return {
        name, folder / name, {centre.x - size / 2, centre.y - size / 2, size, size}, false, age};
}

}  // namespace nivora::test
