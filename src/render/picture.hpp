#pragma once
// Pictures as the renderer uploads them: 8-bit premultiplied RGBA, first row on top.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace nivora {

struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // 4 x width bytes per row, no padding
};

std::optional<RgbaPicture> decodeWebP(std::string_view data);
// Nothing when the file cannot be read or is not a WebP picture.
std::optional<RgbaPicture> readPicture(const std::filesystem::path& file);

}  // namespace nivora
