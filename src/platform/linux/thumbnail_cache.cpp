/*
 * Finds, checks and writes thumbnails in the shared cache. The paths worked out from a file's URI
 * are passed to the other calls, which compare the URI and modification time stored in a PNG with
 * the file as it is now. Successes and recorded failures are written by the same code with the
 * same two tags, so one check serves both. No state is kept between calls: the cache folder holds
 * it all.
 */
#include "platform/linux/thumbnail_cache.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <sys/stat.h>

#include "base/atomic_file.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

constexpr int kLargeSide = 256;
constexpr int kMaxCachedSide = 1024;  // the largest size the shared format names (xx-large)
constexpr const char* kFailFolder = "nivora";  // ours among the programs' fail/ folders

// The time in whole seconds as decimal text, the form in which the tag is stored and compared.
std::optional<std::string> mtimeOf(const fs::path& file) {
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) return std::nullopt;
    return std::to_string(st.st_mtime);
}

// Whether the PNG at `thumbnail` names the file's URI and its current modification time.
bool describes(const fs::path& thumbnail, const std::string& uri, const std::string& mtime) {
    // Any program writes the cache: what is no thumbnail's size is not decoded.
    int width = 0, height = 0;
    if (!gdk_pixbuf_get_file_info(thumbnail.c_str(), &width, &height) || width > kMaxCachedSide ||
        height > kMaxCachedSide)
        return false;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(thumbnail.c_str(), nullptr);
    if (!pixbuf) return false;
    const char* named = gdk_pixbuf_get_option(pixbuf, "tEXt::Thumb::URI");
    const char* time = gdk_pixbuf_get_option(pixbuf, "tEXt::Thumb::MTime");
    // Both tags must be present and equal. The strings belong to the pixbuf, so they are compared
    // before it is released.
    const bool fresh = named && time && uri == named && mtime == time;
    g_object_unref(pixbuf);
    return fresh;
}

// Encodes in memory first, so an encoding error leaves the file at `to` untouched. Creates the
// parent folders when needed.
Expected<> savePng(GdkPixbuf* pixbuf, const fs::path& to, const std::string& uri,
                   const std::string& mtime) {
    std::error_code ec;
    fs::create_directories(to.parent_path(), ec);
    if (ec) return failErrno(ec.value(), "cannot make " + to.parent_path().string());
    // The folders hold what the user looked at: theirs alone, as the shared format asks.
    fs::permissions(to.parent_path(), fs::perms::owner_all, ec);
    gchar* bytes = nullptr;
    gsize size = 0;
    GError* error = nullptr;
    // Keys and values pair up by position, and each list ends with a null.
    const char* keys[] = {"tEXt::Thumb::URI", "tEXt::Thumb::MTime", nullptr};
    const char* values[] = {uri.c_str(), mtime.c_str(), nullptr};
    if (!gdk_pixbuf_save_to_bufferv(pixbuf, &bytes, &size, "png", const_cast<char**>(keys),
                                    const_cast<char**>(values), &error)) {
        Error why{ErrorKind::encode, 0, error->message};
        g_error_free(error);
        return fail(std::move(why));
    }
    const std::string png(bytes, size);
    g_free(bytes);
    if (!writeFileAtomically(to, png, 0600))
        return fail(ErrorKind::io, "cannot write " + to.string());
    return {};
}

// An empty picture in fail/ says "tried, cannot": no second attempt until the file changes.
void recordFailure(const ThumbnailFiles& files, const std::string& mtime) {
    // One transparent pixel is enough: only the tags matter to describes().
    GdkPixbuf* blank = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, 1, 1);
    gdk_pixbuf_fill(blank, 0);
    (void)savePng(blank, files.failed, files.uri, mtime);
    g_object_unref(blank);
}

}  // namespace

std::optional<ThumbnailFiles> thumbnailFiles(const fs::path& cache, const fs::path& file) {
    // Null for a path that is not absolute, since a file URI needs a full one.
    gchar* uri = g_filename_to_uri(file.c_str(), nullptr, nullptr);
    if (!uri) return std::nullopt;
    gchar* md5 = g_compute_checksum_for_string(G_CHECKSUM_MD5, uri, -1);
    const std::string name = std::string(md5) + ".png";
    const fs::path root = cache / "thumbnails";
    ThumbnailFiles files{uri, root / "normal" / name, root / "large" / name,
                         root / "fail" / kFailFolder / name};
    g_free(md5);
    g_free(uri);
    return files;
}

std::optional<fs::path> freshThumbnail(const ThumbnailFiles& files, const fs::path& file) {
    const auto mtime = mtimeOf(file);
    if (!mtime) return std::nullopt;
    // Large is tried first, so normal is used only when large is absent or stale.
    for (const fs::path& thumbnail : {files.large, files.normal})
        if (describes(thumbnail, files.uri, *mtime)) return thumbnail;
    return std::nullopt;
}

bool thumbnailFailed(const ThumbnailFiles& files, const fs::path& file) {
    const auto mtime = mtimeOf(file);
    return mtime && describes(files.failed, files.uri, *mtime);
}

Expected<fs::path> makeThumbnail(const ThumbnailFiles& files, const fs::path& file) {
    // Read once, before decoding: if the file changes meanwhile, the thumbnail carries the old
    // time and is later found stale instead of passing for current.
    const auto mtime = mtimeOf(file);
    if (!mtime) return fail(ErrorKind::notFound, file.string() + " is not there");
    int width = 0, height = 0;
    // The header alone first: a huge picture is never decoded whole.
    if (!gdk_pixbuf_get_file_info(file.c_str(), &width, &height) || width <= 0 || height <= 0) {
        recordFailure(files, *mtime);
        return fail(ErrorKind::decode, file.filename().string() + " is not a picture");
    }
    // Multiplied in 64 bits: 50,000 x 50,000 is 2,500,000,000, beyond a 32-bit int. Exactly 10,000
    // x 10,000 still passes.
    if (std::int64_t(width) * height > kMaxThumbnailPixels) {
        recordFailure(files, *mtime);
        return fail(ErrorKind::invalid, file.filename().string() + " is too large to thumbnail");
    }
    // Small pictures are not enlarged: 4000 x 3000 gives a side of 256 and a 256 x 192 result,
    // while 100 x 60 gives 100 and keeps its size.
    const int side = std::min(kLargeSide, std::max(width, height));
    GError* error = nullptr;
    GdkPixbuf* scaled = gdk_pixbuf_new_from_file_at_scale(file.c_str(), side, side, TRUE, &error);
    if (!scaled) {
        Error why{ErrorKind::decode, 0, file.filename().string() + ": " + error->message};
        g_error_free(error);
        recordFailure(files, *mtime);
        return fail(std::move(why));
    }
    // Turning after scaling still fits, because the box is square: 256 x 192 becomes 192 x 256.
    // The call returns a reference of its own, so both pixbufs are released.
    GdkPixbuf* upright = gdk_pixbuf_apply_embedded_orientation(scaled);
    g_object_unref(scaled);
    auto saved = savePng(upright, files.large, files.uri, *mtime);
    g_object_unref(upright);
    // A failed save is not recorded in fail/: it says nothing about the picture, and a later call
    // may succeed.
    if (!saved) return fail(saved.error());
    return files.large;
}

}  // namespace nivora
