#pragma once
// Small WebP pictures for tests, and the asset folder a globe renderer reads.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace nivora::test {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// A lossless WebP picture of one colour, or with rows from the given colours, top first.
void writeWebP(const std::filesystem::path& file, int width, int height, Rgba colour);
void writeWebPRows(const std::filesystem::path& file, int width, const std::vector<Rgba>& rows);

// An asset root with the pictures the renderer loads: the snow atlas, the foreground (unless
// left out), every scene picture, both rooms and both stands.
void writeGlobeAssets(const std::filesystem::path& root, bool foreground = true);

}  // namespace nivora::test
