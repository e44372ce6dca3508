// The web globe shows the scene's picture through its glass when the picture is there.
#include <cairo.h>
#include <gtest/gtest.h>

#include "page_driver.hpp"
#include "support/temp_dir.hpp"

namespace nivora::test {

namespace {

// Whether the middle of the page has the picture's colour.
bool showsThePicture(const Pixels& pixels) {
    const unsigned centre = pixels.at(pixels.width / 2, pixels.height / 2);
    const int red = (centre >> 16) & 0xff, green = (centre >> 8) & 0xff, blue = centre & 0xff;
    return red > 180 && green < 80 && blue > 180;
}

// A copy of the asset folder with a scene picture of one plain colour.
class GlobeWithPicture : public ::testing::Test {
  protected:
    GlobeWithPicture() {
        std::filesystem::copy(std::filesystem::path(NIVORA_BINARY_DIR) / "web", folder / "web",
                              std::filesystem::copy_options::recursive);
        auto picture = folder / "web/assets/winterland/scenes/christmas.webp";
        std::filesystem::create_directories(picture.parent_path());
        // The engine tells pictures by their bytes, so a PNG under this name serves.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 64, 64);
        cairo_t* cr = cairo_create(surface);
        cairo_set_source_rgb(cr, 1, 0, 1);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_write_to_png(surface, picture.c_str());
        cairo_surface_destroy(surface);
        startGtk();
    }

    TempDir folder;
    AssetHandler assets{folder / "web"};
    WebKitEngine engine{assets};
};

TEST_F(GlobeWithPicture, TheBallShowsThePicture) {
    PageDriver page(engine, false);
    ASSERT_TRUE(page.open("app://local/winter5.html?scene=christmas"));
    page.call(R"(__setSettings({"zoom":1.0,"fall":"none","fx":true,"warp":0.8,"magnify":0.8,)"
              R"("rim":0.8,"chroma":0.8,"refl":0.8}))");
    ASSERT_TRUE(page.waitIdle());
    Pixels pixels = page.snapshot();
    ASSERT_GT(pixels.width, 0);
    EXPECT_TRUE(showsThePicture(pixels));
    EXPECT_EQ(page.ask("document.body.dataset.engine"), "webgl");
    EXPECT_EQ(page.errors(), std::vector<std::string>{});
}

// Pixels that differ between two pictures of the same size.
int changed(const Pixels& a, const Pixels& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.argb.size() && i < b.argb.size(); ++i)
        n += a.argb[i] != b.argb[i];
    return n;
}

// Paused, the page keeps still, so whatever changes after a shake is what the shake threw up.
TEST_F(GlobeWithPicture, AShakeThrowsUpFlakesEvenOnAStillPage) {
    PageDriver page(engine, false);
    ASSERT_TRUE(page.open("app://local/winter5.html?scene=christmas"));
    page.call(R"(__setSettings({"zoom":1.0,"fall":"snow","snow":1.8,"fx":false}))");
    page.call("__pause(true)");
    ASSERT_TRUE(page.waitIdle());
    const Pixels before = page.snapshot();
    ASSERT_EQ(changed(before, page.snapshot()), 0) << "a paused page moved";
    page.call("__shake()");
    ASSERT_TRUE(runUntil([&] { return changed(before, page.snapshot()) > 2000; }, 30))
        << "the shake changed " << changed(before, page.snapshot()) << " pixels";
    EXPECT_EQ(page.errors(), std::vector<std::string>{});
}

// A ball larger than the screen lets things fall over the top of the screen only: every update
// costs the engine in proportion to the area it changes.
TEST_F(GlobeWithPicture, ABallFillingTheScreenMovesOnlyTheTopOfIt) {
    PageDriver page(engine, false);
    ASSERT_TRUE(page.open("app://local/winter5.html?scene=christmas"));
    page.call(R"(__setSettings({"zoom":1.0,"fall":"snow","snow":1.8,"fx":false}))");
    Pixels before;
    ASSERT_TRUE(runUntil(
        [&] {
            before = page.snapshot();
            return before.width > 0 && showsThePicture(before);
        },
        30));
    Pixels after;
    ASSERT_TRUE(runUntil(
        [&] {
            after = page.snapshot();
            return changed(before, after) > 200;
        },
        30))
        << "nothing fell";
    int below = 0;
    for (int y = before.height * 2 / 5; y < before.height; ++y)
        for (int x = 0; x < before.width; ++x) below += before.at(x, y) != after.at(x, y);
    EXPECT_EQ(below, 0) << "pixels changed below the top two fifths";
    EXPECT_EQ(page.errors(), std::vector<std::string>{});
}

}  // namespace

}  // namespace nivora::test
