/*
 * Checks the thumbnail cache shared between desktop programs: where a file's thumbnails lie, when
 * a cached one may be used, and what is recorded when none can be made. Paths come from
 * thumbnailFiles, which the other functions then take together with the source file. Making a
 * thumbnail leaves either a picture or a record of failure in the cache, and the freshness check
 * compares the picture's stored fields with the source as it is now. Pictures are built by the
 * tests, including one that is only a header, so no sample files are needed.
 */
#include "platform/linux/thumbnail_cache.hpp"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>

#include "support/temp_dir.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

void writePng(const fs::path& file, int width, int height) {
    GdkPixbuf* pixbuf = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, width, height);
    gdk_pixbuf_fill(pixbuf, 0x3366ccff);
    ASSERT_TRUE(gdk_pixbuf_save(pixbuf, file.c_str(), "png", nullptr, nullptr));
    g_object_unref(pixbuf);
}

// A PNG whose header claims a picture of width x height and that holds nothing more.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    // PNG stores its numbers with the highest byte first.
    auto be = [](std::string& out, std::uint32_t v) {
        for (int shift : {24, 16, 8, 0}) out += char((v >> shift) & 0xff);
    };
    // The chunk's type is part of the string because the checksum covers type and data, but not
    // the length.
    std::string chunk = "IHDR";
    be(chunk, width);
    be(chunk, height);
    chunk += std::string{8, 2, 0, 0, 0};  // 8-bit RGB
    std::uint32_t crc = 0xffffffff;
    for (unsigned char c : chunk) {
        crc ^= c;
        // CRC-32 bit by bit: 0 - (crc & 1) is all ones when the low bit is set and zero otherwise,
        // so the polynomial is mixed in only then.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320 & (0 - (crc & 1)));
    }
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length counts the data alone: 4 bytes of width, 4 of height and the 5 after them,
    // without the 4 of the type.
    be(png, 13);
    png += chunk;
    // The checksum is stored inverted; with a right one, only the size claimed and the missing
    // data are left to refuse.
    be(png, ~crc);
    return png;
}

TEST(ThumbnailCache, FilesAreNamedByTheMd5OfTheUri) {
    // The example of the shared format's own description.
    auto files = thumbnailFiles("/c", "/home/jens/photos/me.png");
    ASSERT_TRUE(files);
    EXPECT_EQ(files->uri, "file:///home/jens/photos/me.png");
    EXPECT_EQ(files->normal, "/c/thumbnails/normal/c6ee772d9e49320e97ec29a7eb5b1697.png");
    EXPECT_EQ(files->large, "/c/thumbnails/large/c6ee772d9e49320e97ec29a7eb5b1697.png");
    EXPECT_EQ(files->failed, "/c/thumbnails/fail/nivora/c6ee772d9e49320e97ec29a7eb5b1697.png");
    // A file URI needs an absolute path, so a relative one gives no names at all.
    EXPECT_FALSE(thumbnailFiles("/c", "relative/name.png"));
}

TEST(ThumbnailCache, AThumbnailIsMadeInTheSharedFormatAndGoesStaleWithItsFile) {
    test::TempDir home;
    const fs::path cache = home / "cache", photo = home / "Desktop/snowman.png";
    fs::create_directories(photo.parent_path());
    // Twice as wide as high, so fitting it into 256 must give 256 x 128 and keep its shape.
    writePng(photo, 1200, 600);
    const auto files = *thumbnailFiles(cache, photo);
    EXPECT_FALSE(freshThumbnail(files, photo));
    auto made = makeThumbnail(files, photo);
    ASSERT_TRUE(made) << made.error().text;
    EXPECT_EQ(*made, files.large);
    EXPECT_EQ(freshThumbnail(files, photo), files.large);
    struct stat st {};
    ASSERT_EQ(::stat(files.large.c_str(), &st), 0);
    // Only the owner may read or write it, since a thumbnail shows what is in a private file.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    GdkPixbuf* thumb = gdk_pixbuf_new_from_file(files.large.c_str(), nullptr);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(gdk_pixbuf_get_width(thumb), 256);
    EXPECT_EQ(gdk_pixbuf_get_height(thumb), 128);
    EXPECT_STREQ(gdk_pixbuf_get_option(thumb, "tEXt::Thumb::URI"), files.uri.c_str());
    g_object_unref(thumb);
    // Another program's thumbnail of another file under this name, and a changed file: stale.
    const auto other = *thumbnailFiles(cache, home / "elsewhere.png");
    fs::create_directories(other.normal.parent_path());
    fs::copy_file(files.large, other.normal);
    EXPECT_FALSE(freshThumbnail(other, home / "elsewhere.png"));
    // A picture in the cache far larger than any thumbnail is not even decoded, though it
    // names the file rightly.
    const fs::path wide = home.write("wide.png", "x");
    const auto huge = *thumbnailFiles(cache, wide);
    struct stat wideStat {};
    ASSERT_EQ(::stat(wide.c_str(), &wideStat), 0);
    // 2048 wide against the 256 of a large thumbnail. URI and time both match the source, so the
    // size is the only reason left to refuse it.
    GdkPixbuf* banner = gdk_pixbuf_new(GDK_COLORSPACE_RGB, FALSE, 8, 2048, 16);
    gdk_pixbuf_fill(banner, 0);
    ASSERT_TRUE(gdk_pixbuf_save(banner, huge.large.c_str(), "png", nullptr, "tEXt::Thumb::URI",
                                huge.uri.c_str(), "tEXt::Thumb::MTime",
                                std::to_string(wideStat.st_mtime).c_str(), nullptr));
    g_object_unref(banner);
    EXPECT_FALSE(freshThumbnail(huge, wide));
    // The stored time is in whole seconds, so the file is moved on by several; a smaller step
    // might not show.
    const auto later = fs::last_write_time(photo) + std::chrono::seconds(5);
    fs::last_write_time(photo, later);
    EXPECT_FALSE(freshThumbnail(files, photo));
}

TEST(ThumbnailCache, HugeOrBrokenPicturesAreNeverDecodedAndAreRecordedAsFailed) {
    test::TempDir home;
    const fs::path cache = home / "cache";
    // The header claims 400 million pixels, about 1.2 GB once decoded at 3 bytes each, in a file
    // of a few dozen bytes. The second file fails for the opposite reason: it has no picture
    // header.
    for (const auto& [name, bytes] : std::array<std::pair<const char*, std::string>, 2>{
             {{"huge.png", pngHeader(20000, 20000)}, {"broken.png", "not a picture at all"}}}) {
        const fs::path file = home.write(name, bytes);
        const auto files = *thumbnailFiles(cache, file);
        // Asked before the attempt as well, so the record found afterwards must come from
        // makeThumbnail.
        EXPECT_FALSE(thumbnailFailed(files, file)) << name;
        EXPECT_FALSE(makeThumbnail(files, file)) << name;
        EXPECT_FALSE(fs::exists(files.large)) << name;
        EXPECT_TRUE(thumbnailFailed(files, file)) << name;
    }
}

}  // namespace
}  // namespace nivora
