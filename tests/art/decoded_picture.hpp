#pragma once
// A picture of the asset folder decoded with libwebp into straight RGBA, for the checks below.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nivora {

struct DecodedPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    const std::uint8_t* at(int x, int y) const { return &rgba[(std::size_t(y) * width + x) * 4]; }
    int alpha(int x, int y) const { return at(x, y)[3]; }
};

std::optional<DecodedPicture> decodePicture(const std::filesystem::path& file);

// A file of the asset folder the build fills, <build>/web, by its asset path ("/assets/...").
std::filesystem::path assetFile(const std::string& assetPath);

}  // namespace nivora
