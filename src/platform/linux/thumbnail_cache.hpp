#pragma once
// The freedesktop thumbnail cache that file managers share ($XDG_CACHE_HOME/thumbnails): where a
// file's thumbnail lies (the MD5 of its URI), whether it is fresh (its Thumb::URI and
// Thumb::MTime match the file), and making one of a picture in the shared format, written whole
// with mode 0600, or recording in fail/ that it cannot be made.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "base/expected.hpp"

namespace nivora {

struct ThumbnailFiles {
    std::string uri;
    std::filesystem::path normal, large;  // 128 and 256 pixels
    std::filesystem::path failed;         // our record of a picture we could not thumbnail
};

// Of `file` under the cache folder (the one holding "thumbnails"). Nothing when the file has no
// URI.
std::optional<ThumbnailFiles> thumbnailFiles(const std::filesystem::path& cache,
                                             const std::filesystem::path& file);

// The large or else normal thumbnail made of the file as it is now.
std::optional<std::filesystem::path> freshThumbnail(const ThumbnailFiles& files,
                                                    const std::filesystem::path& file);
// Whether an attempt on the file as it is now failed before.
bool thumbnailFailed(const ThumbnailFiles& files, const std::filesystem::path& file);

// Pictures larger than this are never decoded for a thumbnail.
inline constexpr std::int64_t kMaxThumbnailPixels = 100'000'000;

// Makes the large thumbnail of a picture gdk-pixbuf reads, decoded at that size; a failure is
// recorded in fail/. Safe on any thread.
Expected<std::filesystem::path> makeThumbnail(const ThumbnailFiles& files,
                                              const std::filesystem::path& file);

}  // namespace nivora
