/*
 * Starts one decode at construction and hands its future over once.
 */
#include "render/picture_ahead.hpp"

namespace nivora {

PictureAhead::PictureAhead(std::filesystem::path file)
    : file_(std::move(file)), decoding_(std::async(std::launch::async, readPicture, file_)) {}

std::optional<PictureAhead::Decoding> PictureAhead::take(const std::filesystem::path& file) {
    if (file != file_ || !decoding_.valid()) return std::nullopt;
    // Moving empties decoding_, so valid() refuses a second call.
    return std::move(decoding_);
}

}  // namespace nivora
