// The glass pass on llvmpipe: the main picture through the sphere, the room and stand around a
// small globe, and the frosted patch where the mask is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gl/gl_harness.hpp"

namespace nivora::test {
namespace {

constexpr int W = 200, H = 100;
const Pixel grey{128, 128, 128, 255};
const Pixel green{20, 160, 40, 255};
const Pixel brown{120, 70, 30, 255};

std::vector<std::uint8_t> solid(int w, int h, Pixel c) {
    return paint(w, h, [c](int, int) { return c; });
}

class Glass : public ::testing::Test {
  protected:
    GlHarness gl_;
    // The main picture: red tells the column, green the row.
    TextureId scene = gl_.picture(W, H, paint(W, H, [](int x, int y) {
                                      return Pixel{x, 2 * y, 90, 255};
                                  }));

    // A sphere of radius 20 at (100, 40); glass effects off unless a test turns them on.
    GlassU glass() const {
        GlassU u;
        u.res = {W, H};
        u.pts = {W, H};
        u.C = {100, 40};
        u.R = 20;
        u.tc = {0.5f, 0.5f};
        u.Tpx = H;
        u.baseP = {100, 60};
        u.baseS = 0.1f;
        u.baseSize = {1560, 590};
        u.plateC = {780, 184};
        return u;
    }

    // Through the variant with the record's modes fixed, as the renderer draws it, after
    // checking that the general program draws the same.
    DrawablePixels draw(const GlassU& u, TextureSlots textures) {
        const DrawablePixels general = drawWith(gl_.pipeline("glass_fs"), u, textures);
        const DrawablePixels variant = drawWith(gl_.glassFor(u), u, textures);
        EXPECT_EQ(general.rgba.size(), variant.rgba.size());
        int most = 0;
        for (std::size_t i = 0; i < std::min(general.rgba.size(), variant.rgba.size()); ++i)
            most = std::max(most, std::abs(general.rgba[i] - variant.rgba[i]));
        EXPECT_LE(most, 1) << "the variant differs from the general glass program";
        return variant;
    }

    DrawablePixels drawWith(PipelineId pipeline, const GlassU& u, TextureSlots textures) {
        FramePlan plan;
        addPass(plan, TextureId::none, LoadAction::dontCare).add(fullScreen(pipeline, u, textures));
        return gl_.run(W, H, plan);
    }
};

TEST_F(Glass, FxOffShowsTheMainPictureUnbent) {
    DrawablePixels out = draw(glass(), {scene});
    for (int x : {0, 37, 100, 120, 199})
        for (int y : {0, 40, 99})
            EXPECT_THAT(pixelAt(out, x, y), NearColour(Pixel{x, 2 * y, 90, 255}));
}

TEST_F(Glass, FxOnBendsTowardsTheRimOnly) {
    GlassU u = glass();
    u.fxOn = 1;
    u.warp = 0.8f;
    u.rim = 0.8f;
    u.R = 60;
    u.C = {100, 50};
    u.tc = {0.5f, 0.5f};
    u.Tpx = 2 * 60;  // the sphere shows the picture at its own scale, before bending
    DrawablePixels out = draw(u, {scene});
    // The middle is seen nearly straight (only the small magnification of the glass).
    EXPECT_THAT(pixelAt(out, 100, 50), NearColour(Pixel{100, 100, 90, 255}));
    EXPECT_THAT(pixelAt(out, 110, 50), NearColour(Pixel{110, 100, 90, 255}));
    // On the rim line the picture is bent and lit blue.
    const Pixel rim = pixelAt(out, 157, 50);
    EXPECT_THAT(rim, ::testing::Not(NearColour(Pixel{157, 100, 90, 255})));
    EXPECT_GT(rim[2], 90 + 20);
}

TEST_F(Glass, SmallGlobeStandsOnItsStandInTheRoom) {
    GlassU u = glass();
    u.zoomMode = 1;
    // The stand picture: clear above its reference row, opaque brown below.
    TextureId stand = gl_.picture(156, 59, paint(156, 59, [](int, int y) {
                                      return y < 19 ? Pixel{0, 0, 0, 0} : brown;
                                  }));
    u.baseSize = {156, 59};
    u.plateC = {78, 18.4f};
    u.baseS = 1;
    TextureId room = gl_.picture(16, 9, solid(16, 9, green));
    DrawablePixels out = draw(u, {scene, TextureId::none, room, stand});
    EXPECT_THAT(pixelAt(out, 100, 40), NearColour(Pixel{100, 80, 90, 255}));  // the globe
    EXPECT_THAT(pixelAt(out, 195, 5), NearColour(green));                     // the room
    EXPECT_THAT(pixelAt(out, 40, 85), NearColour(brown));                     // the stand
    // Just outside the glass edge (radius 1.04 R), the room shows again.
    EXPECT_THAT(pixelAt(out, 100, 40 - 25), NearColour(green));
}

TEST_F(Glass, FrostedPatchLiesWhereTheMaskIs) {
    GlassU u = glass();
    u.frostOn = 1;
    u.frost = 1;
    TextureId flat = gl_.picture(W, H, solid(W, H, grey));
    // The mask, one channel, 50 x 25 cells: its left half set.
    std::vector<std::uint8_t> mask(50 * 25);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x) mask[y * 50 + x] = 255;
    TextureId cells = gl_.picture(50, 25, mask, PixelFormat::r8);
    DrawablePixels out = draw(u, {flat, cells});
    const Pixel frosted = pixelAt(out, 40, 50);
    EXPECT_GT(frosted[2], frosted[0] + 20);  // tinted towards blue
    EXPECT_THAT(pixelAt(out, 160, 50), NearColour(grey));
}

}  // namespace
}  // namespace nivora::test
