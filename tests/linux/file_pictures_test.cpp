#include "platform/linux/file_pictures.hpp"

#include <cairo.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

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

}  // namespace
}  // namespace nivora
