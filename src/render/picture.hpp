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

// width: scaled while decoding to this many columns, the height in proportion; 0: as stored.
std::optional<RgbaPicture> decodeWebP(std::string_view data, int width = 0);
// Nothing when the file cannot be read or is not a WebP picture.
std::optional<RgbaPicture> readPicture(const std::filesystem::path& file);
// The same, scaled while decoding to this many columns.
std::optional<RgbaPicture> readScaledPicture(const std::filesystem::path& file, int width);

}  // namespace nivora
