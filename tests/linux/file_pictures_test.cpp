#include "platform/linux/file_pictures.hpp"

#include <cairo.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/linux/entry_pictures.hpp"
#include "platform/linux/gio_launchers.hpp"
#include "support/temp_dir.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

bool anyVisible(const Picture& p) {
    for (auto px : p.pixels)
        if (px >> 24) return true;
    return false;
}

TEST(FilePictures, TheThemeHasAnIconForEveryFile) {
    test::TempDir dir;
    for (fs::path file : {dir.write("paper.pdf", "%PDF-1.4"), dir / "missing.txt"}) {
        auto icon = themeFileIcon(file, 64);
        ASSERT_TRUE(icon) << file;
        EXPECT_EQ(icon->width, 64);
        EXPECT_EQ(icon->height, 64);
        EXPECT_TRUE(anyVisible(*icon)) << file;
    }
}

TEST(FilePictures, ThumbnailsFitTheLongerEdge) {
    test::TempDir dir;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 100);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    const fs::path png = dir / "wide.png";
    ASSERT_EQ(cairo_surface_write_to_png(s, png.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);

    auto thumb = pixbufThumbnail(png, 64);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->width, 64);
    EXPECT_EQ(thumb->height, 32);
    EXPECT_EQ(thumb->pixels[16 * 64 + 32], 0xffff0000u);
    EXPECT_FALSE(pixbufThumbnail(dir.write("notes.png", "not a picture"), 64));
}

// The start of a PNG that says it is width x height: its header and the first bytes of its
// pixels, which is as far as a size check reads.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    const auto crc = [](const std::string& bytes) {
        std::uint32_t c = 0xffffffffu;
        for (unsigned char b : bytes) {
            c ^= b;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
        }
        return ~c;
    };
    const auto be = [](std::uint32_t v) {
        return std::string{char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    };
    const std::string ihdr = "IHDR" + be(width) + be(height) + std::string("\x08\x06\0\0\0", 5);
    const std::string idat = "IDAT" + std::string("\x78\x9c") + std::string(64, '\0');
    return std::string("\x89PNG\r\n\x1a\n", 8) + be(13) + ihdr + be(crc(ihdr)) + be(66) + idat +
           be(crc(idat));
}

// A launcher's Icon= naming a picture of 30000 x 30000 pixels is refused from its header, before
// any decoding; pictures within the limit still show.
TEST(FilePictures, PicturesOverTheSizeLimitAreRefusedFromTheirHeader) {
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "needs a display";
    test::TempDir dir;
    const fs::path huge = dir.write("huge.png", pngHeader(30000, 30000));
    const fs::path tall = dir.write("tall.png", pngHeader(16, 4097));
    const fs::path fits = dir.write("fits.png", pngHeader(4096, 4096));
    int width = 0, height = 0;
    ASSERT_TRUE(gdk_pixbuf_get_file_info(huge.c_str(), &width, &height)) << "a header it reads";
    EXPECT_EQ(width, 30000);
    EXPECT_FALSE(pictureFileFits(huge));
    EXPECT_FALSE(pictureFileFits(tall));
    EXPECT_TRUE(pictureFileFits(fits));
    EXPECT_FALSE(pictureFileFits(dir / "absent.png"));
    ASSERT_EQ(mkfifo((dir / "pipe.png").c_str(), 0644), 0);
    EXPECT_FALSE(pictureFileFits(dir / "pipe.png")) << "a FIFO is not waited on";
    EXPECT_FALSE(pixbufThumbnail(huge, 64));

    const fs::path app = dir.write("app.desktop",
                                   "[Desktop Entry]\nType=Application\nExec=true\n"
                                   "Name=Huge\nIcon=" +
                                       huge.string() + "\n");
    // Trusted: only then are its Name= and Icon= read.
    ASSERT_TRUE(trustLauncher(app)) << "needs gvfs and a session bus";
    EntryPictures pictures(64);
    cairo_surface_t* shown = pictures.picture(app, false);
    ASSERT_NE(shown, nullptr) << "the theme's picture instead";
    EXPECT_EQ(cairo_image_surface_get_width(shown), 64);
    EXPECT_EQ(pictures.title(app), "Huge");
}

TEST(FilePictures, FolderIconsThroughGioMetadata) {
    test::TempDir dir;
    fs::create_directory(dir / "Nivora");
    EXPECT_FALSE(folderHasCustomIcon(dir / "Nivora"));
    const Picture icon{2, 2, {0xff0000ff, 0xff0000ff, 0xff0000ff, 0xff0000ff}};
    const auto set = setFolderCustomIcon(dir / "Nivora", icon, dir / "icons" / "tidy.png");
    EXPECT_TRUE(fs::exists(dir / "icons" / "tidy.png"));
    // GVfs keeps the metadata; its daemon starts on the session bus when first asked.
    ASSERT_TRUE(set) << set.error().text << ": needs gvfs and a session bus";
    EXPECT_TRUE(folderHasCustomIcon(dir / "Nivora"));

    // The desktop's own icon layer shows it, as the file manager does.
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "needs a display";
    EntryPictures pictures(64);
    cairo_surface_t* shown = pictures.picture(dir / "Nivora", true);
    cairo_surface_flush(shown);
    const auto* pixels =
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(shown));
    ASSERT_EQ(cairo_image_surface_get_width(shown), 64);
    // Opaque pictures come as RGB24, whose top byte means nothing.
    EXPECT_EQ(pixels[32 * cairo_image_surface_get_stride(shown) / 4 + 32] & 0xffffffu, 0x0000ffu);
}

// The desktop shows what a trusted launcher says now once it left the picture; the cache keeps only
// the entries of the last picture, so that it does not grow with every name ever shown.
TEST(EntryPictures, AnEntryLeftOutOfThePictureIsReadAgain) {
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "needs a display";
    test::TempDir dir;
    const auto launcher = [&](const char* name) {
        return dir.write("app.desktop",
                         std::string("[Desktop Entry]\nType=Application\nExec=true\nName=") + name);
    };
    const fs::path app = launcher("Before");
    // Untrusted, it shows as the file it is; once trusted, at once as the launcher it says it is.
    EntryPictures pictures(64);
    EXPECT_EQ(pictures.title(app), "app.desktop");
    const auto trusted = trustLauncher(app);
    ASSERT_TRUE(trusted) << trusted.error().text << ": needs gvfs and a session bus";
    EXPECT_EQ(pictures.title(app), "Before");
    launcher("After");
    pictures.keepOnly({app.string()});
    EXPECT_EQ(pictures.title(app), "Before");
    pictures.keepOnly({});
    EXPECT_EQ(pictures.title(app), "After");
}

// A name (or a launcher's Name=) that starts with a right-to-left override would show
// "\u202Etxt.exe" as "exe.txt": labels show the characters in the order of the name's bytes.
TEST(EntryPictures, TitlesCannotReorderThemselves) {
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "needs a display";
    test::TempDir dir;
    EntryPictures pictures(64);
    EXPECT_EQ(pictures.title(dir.write("\u202Etxt.exe", "x")), "\uFFFDtxt.exe");
    EXPECT_EQ(pictures.title(dir.write("caf\xe9.txt", "x")), "caf\uFFFD.txt");
    const fs::path app = dir.write(
        "app.desktop", "[Desktop Entry]\nType=Application\nExec=true\nName=\u202Efdp.exe\n");
    ASSERT_TRUE(trustLauncher(app)) << "needs gvfs and a session bus";
    EXPECT_EQ(pictures.title(app), "\uFFFDfdp.exe");
}

}  // namespace
}  // namespace nivora
