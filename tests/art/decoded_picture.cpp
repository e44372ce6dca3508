/*
 * Reads a picture file whole and decodes it with libwebp; an unreadable file and undecodable bytes
 * both give nullopt.
 */
#include "decoded_picture.hpp"

#include <webp/decode.h>

#include "base/atomic_file.hpp"

namespace nivora {

std::optional<DecodedPicture> decodePicture(const std::filesystem::path& file) {
    auto bytes = readFile(file);
    if (!bytes) return std::nullopt;
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    DecodedPicture picture;
    std::uint8_t* pixels = WebPDecodeRGBA(data, bytes->size(), &picture.width, &picture.height);
    if (!pixels) return std::nullopt;
    // Copied before WebPFree releases the decoder's buffer, four bytes for each pixel.
    picture.rgba.assign(pixels, pixels + std::size_t(picture.width) * picture.height * 4);
    WebPFree(pixels);
    return picture;
}

std::filesystem::path assetFile(const std::string& assetPath) {
    // Joined as strings because assetPath starts with a slash: the path operator / would take it
    // as absolute and drop the build folder.
    return std::filesystem::path(NIVORA_BINARY_DIR).string() + "/web" + assetPath;
}

}  // namespace nivora
