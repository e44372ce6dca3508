/*
 * Makes tiny lossless WebP files and lays them out as the asset folder a globe renderer reads.
 * Everything goes through writeWebPRows, which creates missing folders. Scene and stand paths come
 * from the settings tables, so new entries there get a picture too.
 */
#include "support/test_pictures.hpp"

#include <webp/encode.h>

#include <fstream>
#include <stdexcept>

#include "settings/scene_catalogue.hpp"

namespace nivora::test {

void writeWebPRows(const std::filesystem::path& file, int width, const std::vector<Rgba>& rows) {
    const int height = static_cast<int>(rows.size());
    std::vector<std::uint8_t> pixels;
    // Each colour fills one row: width 2 with two colours gives 16 bytes.
    for (const Rgba& c : rows) {
        for (int x = 0; x < width; ++x) pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
    }
    std::uint8_t* out = nullptr;
    const std::size_t size = WebPEncodeLosslessRGBA(pixels.data(), width, height, width * 4, &out);
    // The encoder reports failure as size zero. On success it has allocated out, which WebPFree
    // must release.
    if (size == 0) throw std::runtime_error("cannot encode a test picture");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(out), size);
    WebPFree(out);
}

void writeWebP(const std::filesystem::path& file, int width, int height, Rgba colour) {
    writeWebPRows(file, width, std::vector<Rgba>(height, colour));
}

void writeGlobeAssets(const std::filesystem::path& root, bool foreground) {
    const auto base = root / "assets/winterland";
    writeWebP(base / "fx/particles.webp", 64, 32, {255, 255, 255, 200});
    if (foreground) writeWebP(base / "snowglobe/foreground.webp", 40, 20, {240, 240, 255, 255});
    for (const auto& [id, info] : sceneTable) {
        // substr(1) drops the first character, because joining a path that starts with a slash
        // would discard root.
        writeWebP(root / scenePicture(id).substr(1), 32, 18, {20, 40, 90, 255});
    }
    for (const char* room : {"dusk", "desk"}) {
        writeWebP(root / roomPicture(room).substr(1), 32, 18, {60, 40, 30, 255});
    }
    for (const auto& stand : stands)
        writeWebP(root / standPicture(stand).substr(1), 78, 30, {90, 60, 30, 255});
}

}  // namespace nivora::test
