/*
 * Checks the badge name emblemOf gives for real files, links and an unreadable file in a temporary
 * folder, then that EntryPictures turns such a name into a drawn surface. The names need no
 * display and are compared first; the drawing needs GTK, so gtk_init_check stands between the two
 * parts.
 */
#include "platform/linux/entry_emblems.hpp"

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include "platform/linux/entry_pictures.hpp"
#include "support/temp_dir.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

TEST(EntryEmblems, LinksAndUnreadableEntriesCarryTheirBadge) {
    test::TempDir dir;
    const fs::path plain = dir.write("plain.txt", "x");
    const fs::path secret = dir.write("secret.txt", "x");
    fs::permissions(secret, fs::perms::none);
    fs::create_symlink(plain, dir / "link.txt");
    // The target is never created, so this badge has to come from the link itself and not from
    // what it leads to.
    fs::create_symlink(dir / "gone.txt", dir / "broken.txt");
    fs::create_directory_symlink(dir.path(), dir / "folder link");
    struct Case {
        fs::path entry;
        std::optional<std::string> emblem;
    };
    const Case cases[] = {
        {plain, std::nullopt},
        {dir / "missing.txt", std::nullopt},
        {dir / "link.txt", "emblem-symbolic-link"},
        {dir / "broken.txt", "emblem-symbolic-link"},
        {dir / "folder link", "emblem-symbolic-link"},
        // The super-user reads everything.
        {secret, geteuid() == 0 ? std::nullopt : std::optional<std::string>("emblem-unreadable")},
    };
    for (const Case& c : cases) EXPECT_EQ(emblemOf(c.entry), c.emblem) << c.entry;

    // Drawn from the icon theme at a corner's size, and only on those entries.
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "needs a display";
    EntryPictures pictures(64);
    EXPECT_EQ(pictures.emblem(plain, false), nullptr);
    cairo_surface_t* badge = pictures.emblem(dir / "link.txt", false);
    ASSERT_NE(badge, nullptr);
    // Entry pictures of 64 pixels get a badge of 24.
    EXPECT_EQ(cairo_image_surface_get_width(badge), 24);
}

}  // namespace
}  // namespace nivora
