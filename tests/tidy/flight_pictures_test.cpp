/*
 * Checks the pictures and the message that the icon flight is built from. Base64 text and the
 * message are compared character by character; pictures are decoded from their data address back
 * to pixels, so the tests look at single points rather than at encoded bytes. The decoder here is
 * separate from the encoder under test, so an error in base64 cannot cancel itself out.
 * FakeWorkspace supplies icons and thumbnails and notes the requested sizes.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "base/base64.hpp"
#include "base/cairo_picture.hpp"
#include "support/fake_workspace.hpp"
#include "support/temp_dir.hpp"
#include "tidy/fly_message.hpp"
#include "tidy/icon_data_url.hpp"
#include "tidy/tidy_folder_icon.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

// Gathers six bits a character and gives out a byte once eight are there. For "Zg==", Z is 25 and
// g is 32, which makes 1632 in 12 bits; shifted right by the 4 left over it gives 102, the letter
// f.
std::string unbase64(const std::string& text) {
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (char c : text) {
        if (c == '=') break;
        buffer = buffer << 6 | unsigned(alphabet.find(c));
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += char((buffer >> bits) & 0xFF);
        }
    }
    return out;
}

// Decodes a data address back into a picture.
Picture decode(const std::string& url) {
    const std::string prefix = "data:image/png;base64,";
    EXPECT_EQ(url.rfind(prefix, 0), 0u);
    std::string png = unbase64(url.substr(prefix.size()));
    std::size_t at = 0;
    auto read = [](void* closure, unsigned char* data, unsigned int length) {
        auto* state = static_cast<std::pair<std::string*, std::size_t*>*>(closure);
        // A read past the end fails whole, so a cut-off picture shows up in the status check
        // below.
        if (*state->second + length > state->first->size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, state->first->data() + *state->second, length);
        *state->second += length;
        return CAIRO_STATUS_SUCCESS;
    };
    // Cairo hands the reader a single pointer, so text and position travel as a pair; the position
    // lasts from one call to the next.
    std::pair<std::string*, std::size_t*> state{&png, &at};
    Surface s(cairo_image_surface_create_from_png_stream(read, &state));
    EXPECT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS);
    return pictureOf(s.get());
}

std::uint32_t at(const Picture& p, int x, int y) {
    return p.pixels[std::size_t(y) * p.width + x];
}

TEST(Base64, Padding) {
    EXPECT_EQ(base64(""), "");
    EXPECT_EQ(base64("f"), "Zg==");
    EXPECT_EQ(base64("fo"), "Zm8=");
    EXPECT_EQ(base64("foo"), "Zm9v");
    EXPECT_EQ(base64("\xff\xfe\xfd\xfc"), "//79/A==");
}

TEST(FlyMessage, TheQuotedNameExample) {
    const std::vector<FlyItem> items = {
        {"My \"best\" file.pdf", 100, 200, "data:image/png;base64,AAAA"}};
    // The two sums come to 1440 - 52 - 16 = 1372 and 32 + 56 = 88, which the message shows as tx
    // and ty with one decimal.
    EXPECT_EQ(flyMessage(items, 64, 1440 - (40 + 64) / 2.0 - 16, 64 / 2.0 + 56),
              R"(window.__fly({"icons":[{"name":"My \"best\" file.pdf","cx":100.0,"cy":200.0,)"
              R"("size":64.0,"src":"data:image/png;base64,AAAA"}],"tx":1372.0,"ty":88.0,)"
              R"("ts":64.0}))");
}

TEST(FlyMessage, ItemsAreJoinedWithCommas) {
    const std::vector<FlyItem> items = {{"a", 1.5, 2, "x"}, {"b/c", 3, 4.25, "y"}};
    EXPECT_EQ(flyMessage(items, 48, 0, -10),
              R"(window.__fly({"icons":[{"name":"a","cx":1.5,"cy":2.0,"size":48.0,"src":"x"},)"
              R"({"name":"b/c","cx":3.0,"cy":4.25,"size":48.0,"src":"y"}],"tx":0.0,"ty":-10.0,)"
              R"("ts":48.0}))");
}

TEST(IconDataURL, ASmallIconStillRendersAt32Pixels) {
    test::FakeWorkspace workspace;
    auto url = iconDataURL(workspace, "/desk/notes.pdf", 10);
    ASSERT_TRUE(url);
    Picture p = decode(*url);
    EXPECT_EQ(p.width, 32);
    EXPECT_EQ(p.height, 32);
    EXPECT_EQ(workspace.iconRequests.at(0).second, 32);
    EXPECT_EQ(at(p, 16, 16), 0xff2060c0u) << "the file's icon fills the square";
    // Twice 64 is 128, whereas twice 10 would be 20 and is raised to 32.
    EXPECT_EQ(decode(*iconDataURL(workspace, "/desk/notes.pdf", 64)).width, 128);
}

TEST(IconDataURL, APhotoIsAThumbnailOnAWhiteMat) {
    test::FakeWorkspace workspace;
    workspace.pictures["/desk/photo.PNG"] = test::FakeWorkspace::solid(100, 50, 0xffff0000);
    Picture p = decode(*iconDataURL(workspace, "/desk/photo.PNG", 64));
    EXPECT_EQ(workspace.thumbnailRequests.at(0).second, 128);
    EXPECT_TRUE(workspace.iconRequests.empty());
    // 128 px square; the picture fills 0.9 of its width, 115.2 x 57.6, centred.
    EXPECT_EQ(at(p, 64, 64), 0xffff0000u);
    // At 57.6 high around row 64 the picture begins at 35.2, so row 34 lies just above it.
    EXPECT_EQ(at(p, 64, 64 - 30), 0xffffffffu) << "the mat above the picture";
    EXPECT_EQ(at(p, 64, 10), 0u) << "clear outside the mat";
}

TEST(IconDataURL, APictureThatCannotBeReadShowsItsIcon) {
    test::FakeWorkspace workspace;
    // No picture is registered for this path, so the icon has to stand in; size 32 gives 64
    // pixels, with the middle at 32.
    Picture p = decode(*iconDataURL(workspace, "/desk/broken.jpg", 32));
    EXPECT_EQ(at(p, 32, 32), 0xff2060c0u);
}

TEST(TidyFolderIcon, AFolderWithAWhiteSnowflake) {
    auto icon = TidyFolderIcon::make();
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->width, 1024);
    EXPECT_EQ(icon->height, 1024);
    // Pixels are ARGB: the top byte is opacity, then red, green and blue.
    EXPECT_EQ(at(*icon, 4, 4) >> 24, 0u) << "clear corner";
    const std::uint32_t centre = at(*icon, 512, 606);
    EXPECT_GE(centre & 0xff, 0xf0u) << "white snowflake at the symbol's middle";
    const std::uint32_t body = at(*icon, 150, 820);
    EXPECT_EQ(body >> 24, 0xffu);
    EXPECT_GT(body & 0xff, (body >> 16) & 0xff) << "blue folder";
}

TEST(TidyFolderIcon, AppliedOnlyToFoldersWithoutACustomIcon) {
    test::TempDir dir;
    test::FakeWorkspace workspace;
    const auto file = dir.write("file", "");
    EXPECT_FALSE(TidyFolderIcon::apply(file, workspace));
    EXPECT_FALSE(TidyFolderIcon::apply(dir / "missing", workspace));
    fs::create_directory(dir / "own");
    // One pixel wide, so the width tells whether it was replaced: 1 before, 1024 after.
    workspace.customIcons[dir / "own"] = test::FakeWorkspace::solid(1, 1, 0);
    EXPECT_FALSE(TidyFolderIcon::apply(dir / "own", workspace));
    EXPECT_EQ(workspace.customIcons[dir / "own"].width, 1);
    fs::create_directory(dir / "plain");
    EXPECT_TRUE(TidyFolderIcon::apply(dir / "plain", workspace));
    EXPECT_EQ(workspace.customIcons[dir / "plain"].width, 1024);
}

}  // namespace
}  // namespace nivora
