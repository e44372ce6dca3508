/*
 * Turns WebP data into premultiplied RGBA pixels. Both file readers end in the one decoder, which
 * reads the stored size from the header first, so that the pixel buffer can be sized before
 * decoding straight into it. A failure at any step gives nothing, not a partial picture.
 */
#include "render/picture.hpp"

#include <webp/decode.h>

#include <algorithm>

#include "base/atomic_file.hpp"

namespace nivora {

std::optional<RgbaPicture> decodeWebP(std::string_view data, int width) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) return std::nullopt;
    if (WebPGetFeatures(bytes, data.size(), &config.input) != VP8_STATUS_OK) return std::nullopt;
    RgbaPicture picture;
    picture.width = config.input.width;
    picture.height = config.input.height;
    // Pictures are only ever shrunk: a width of 0, or one not below the stored width, keeps the
    // stored size.
    if (width > 0 && width < picture.width) {
        // Scaled on the way out, which costs far less than the whole picture would.
        picture.height = std::max(1, picture.height * width / picture.width);
        // Set after the height, which needs the stored width: 2000 x 1000 asked for at 500 gives
        // 1000 * 500 / 2000 = 250.
        picture.width = width;
        config.options.use_scaling = 1;
        config.options.scaled_width = picture.width;
        config.options.scaled_height = picture.height;
    }
    picture.rgba.resize(std::size_t(picture.width) * std::size_t(picture.height) * 4);
    // MODE_rgbA: RGBA with the colour already multiplied by alpha.
    config.output.colorspace = MODE_rgbA;
    // The decoder writes into the vector's own memory, so the vector must not be resized from here
    // until decoding ends.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = picture.rgba.data();
    config.output.u.RGBA.stride = picture.width * 4;
    config.output.u.RGBA.size = picture.rgba.size();
    const bool ok = WebPDecode(bytes, data.size(), &config) == VP8_STATUS_OK;
    // Runs on failure too, before the result is checked; the external pixels stay with the vector.
    WebPFreeDecBuffer(&config.output);
    if (!ok) return std::nullopt;
    return picture;
}

std::optional<RgbaPicture> readPicture(const std::filesystem::path& file) {
    return readScaledPicture(file, 0);
}

std::optional<RgbaPicture> readScaledPicture(const std::filesystem::path& file, int width) {
    auto data = readFile(file, kLargeFileLimit);
    if (!data) return std::nullopt;
    return decodeWebP(*data, width);
}

}  // namespace nivora
