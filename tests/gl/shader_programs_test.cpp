// The globe's programs on llvmpipe: each drawn alone into a small drawable and read back.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "gl/gl_harness.hpp"

namespace nivora::test {
namespace {

class ShaderPrograms : public ::testing::Test {
  protected:
    GlHarness gl;
};

// A picture whose red channel tells the column and green the row.
std::vector<std::uint8_t> ramps(int w, int h) {
    return paint(w, h, [](int x, int y) { return Pixel{2 * x + 20, 4 * y, 90, 255}; });
}

TEST_F(ShaderPrograms, PlateFitsAnExactTargetWithoutStrips) {
    TextureId plate = gl.picture(100, 50, ramps(100, 50));
    FramePlan plan;
    addPass(plan, TextureId::none, LoadAction::dontCare)
        .add(fullScreen(gl.pipeline("plate_fs"), PlateU{{100, 50}, {100, 50}, 0, 0}, {plate}));
    DrawablePixels out = gl.run(100, 50, plan);
    for (int x : {0, 1, 37, 98, 99})
        for (int y : {0, 25, 49})
            EXPECT_THAT(pixelAt(out, x, y), NearColour(Pixel{2 * x + 20, 4 * y, 90, 255}))
                << x << "," << y;
}

TEST_F(ShaderPrograms, PlateFillsAWideTargetWithMirroredStrips) {
    // Fitted: 100 pixels wide from x 100 to 200; edge strips of 18 picture pixels.
    TextureId plate = gl.picture(100, 50, ramps(100, 50));
    FramePlan plan;
    addPass(plan, TextureId::none, LoadAction::dontCare)
        .add(fullScreen(gl.pipeline("plate_fs"), PlateU{{300, 50}, {100, 50}, 0, 0}, {plate}));
    DrawablePixels out = gl.run(300, 50, plan);
    EXPECT_THAT(pixelAt(out, 150, 10), NearColour(Pixel{2 * 50 + 20, 40, 90, 255}));
    for (int j = 0; j < 17; ++j) {
        // Each strip mirrors its neighbour, so there is no seam at either edge of a strip.
        EXPECT_THAT(pixelAt(out, 99 - j, 10), NearColour(pixelAt(out, 100 + j, 10))) << j;
        EXPECT_THAT(pixelAt(out, 81 - j, 10), NearColour(pixelAt(out, 82 + j, 10))) << j;
        EXPECT_THAT(pixelAt(out, 200 + j, 10), NearColour(pixelAt(out, 199 - j, 10))) << j;
    }
    // Only the edge strip repeats: nothing from the picture's middle shows beside it.
    for (int x = 0; x < 100; ++x) EXPECT_LE(pixelAt(out, x, 10)[0], 2 * 18 + 20 + tolerance) << x;
}

TEST_F(ShaderPrograms, PlateShiftSlidesThePicture) {
    TextureId plate = gl.picture(100, 50, ramps(100, 50));
    FramePlan plan;
    addPass(plan, TextureId::none, LoadAction::dontCare)
        .add(fullScreen(gl.pipeline("plate_fs"), PlateU{{300, 50}, {100, 50}, 30, 0}, {plate}));
    DrawablePixels out = gl.run(300, 50, plan);
    EXPECT_THAT(pixelAt(out, 130, 10), NearColour(Pixel{20, 40, 90, 255}));
}

// An atlas of 4 x 2 cells of 8 x 8 pixels: the top half of each cell white, the bottom half the
// cell's own colour (opaque, premultiplied).
Pixel cellColour(int cell) {
    return {30 * cell, 200 - 20 * cell, 60, 255};
}
std::vector<std::uint8_t> atlas() {
    return paint(32, 16, [](int x, int y) {
        const int cell = (y / 8) * 4 + x / 8;
        return y % 8 < 4 ? Pixel{255, 255, 255, 255} : cellColour(cell);
    });
}

struct SpriteCase {
    const char* name;
    float rot;
    int topX, topY;        // where the cell's top (white) half lands
    int bottomX, bottomY;  // where its coloured half lands
    int outsideX, outsideY;
};

class SpritePlacement : public ShaderPrograms, public ::testing::WithParamInterface<SpriteCase> {};

TEST_P(SpritePlacement, QuadLandsTurnedWithItsAtlasCell) {
    const SpriteCase& c = GetParam();
    TextureId cells = gl.picture(32, 16, atlas());
    FramePlan plan;
    addPass(plan, TextureId::none, LoadAction::clear)
        .add(sprites(gl.pipeline("sprite_fs"), DrawU{{80, 60}, 4, 2, 0, 0, 0, 0}, 0, 1, cells));
    // 16 x 16 points on an 80 x 60 point screen drawn at 160 x 120 pixels: two pixels a point.
    DrawablePixels out = gl.run(160, 120, plan, {Inst{40, 30, 16, 16, c.rot, 1, 6, 0}});
    EXPECT_THAT(pixelAt(out, c.topX, c.topY), NearColour(Pixel{255, 255, 255, 255}));
    EXPECT_THAT(pixelAt(out, c.bottomX, c.bottomY), NearColour(cellColour(6)));
    EXPECT_THAT(pixelAt(out, c.outsideX, c.outsideY), NearColour(Pixel{0, 0, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    Turns, SpritePlacement,
    ::testing::Values(SpriteCase{"upright", 0, 80, 50, 80, 70, 80, 40},
                      // A positive turn is clockwise on the screen (y downwards).
                      SpriteCase{"quarterTurn", float(M_PI / 2), 90, 60, 70, 60, 110, 60},
                      SpriteCase{"halfTurn", float(M_PI), 80, 70, 80, 50, 80, 95}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(ShaderPrograms, StraightAlphaAndShadeScaleTheColour) {
    TextureId half = gl.picture(4, 4, paint(4, 4, [](int, int) {
                                    return Pixel{200, 100, 40, 128};
                                }));
    FramePlan plan;
    Pass& pass = addPass(plan, TextureId::none, LoadAction::clear);
    pass.add(sprites(gl.pipeline("sprite_fs"), DrawU{{40, 20}, 1, 1, 1, 0, 0, 0}, 0, 1, half));
    DrawablePixels out = gl.run(40, 20, plan, {Inst{10, 10, 8, 8, 0, 1, 0, 0.5f}});
    // straight: 200 x 128/255 = 100, then shade 0.5; alpha stays 128.
    EXPECT_THAT(pixelAt(out, 10, 10), NearColour(Pixel{50, 25, 10, 128}));
}

TEST_F(ShaderPrograms, SparksAddUp) {
    FramePlan plan;
    addPass(plan, TextureId::none, LoadAction::clear)
        .add(sprites(gl.pipeline("spark_fs"), DrawU{{40, 40}, 1, 1, 0, 0, 0, 0}, 0, 2));
    const Inst spark{20, 20, 20, 20, 0, 0.3f, 0, 0};
    DrawablePixels out = gl.run(40, 40, plan, {spark, spark});
    // Two dots of 0.3 at the same place: 0.6 added, where "over" would give 0.51.
    EXPECT_THAT(pixelAt(out, 20, 20), NearColour(Pixel{153, 153, 153, 153}));
    EXPECT_THAT(pixelAt(out, 39, 20), NearColour(Pixel{0, 0, 0, 0}));
}

TEST_F(ShaderPrograms, RingIsAThinOutline) {
    FramePlan plan;
    addPass(plan, TextureId::none, LoadAction::clear)
        .add(sprites(gl.pipeline("ring_fs"), DrawU{{60, 60}, 1, 1, 0, 0, 0, 0}, 0, 1));
    DrawablePixels out = gl.run(60, 60, plan, {Inst{30, 30, 40, 20, 0, 1, 0, 0}});
    EXPECT_GT(pixelAt(out, 10, 30)[3], 240);  // on the ring (left end of the ellipse)
    EXPECT_EQ(pixelAt(out, 30, 30)[3], 0);    // its middle stays clear
    EXPECT_EQ(pixelAt(out, 30, 25)[3], 0);
}

TEST_F(ShaderPrograms, ForegroundShowsOnlyItsLowerMiddle) {
    // A 100 x 400 drift picture, opaque white, drawn 1:1.
    TextureId drift = gl.picture(100, 400, paint(100, 400, [](int, int) {
                                     return Pixel{255, 255, 255, 255};
                                 }));
    FramePlan plan;
    addPass(plan, TextureId::none, LoadAction::clear)
        .add(sprites(gl.pipeline("fg_fs"), DrawU{{100, 400}, 1, 1, 1, 400, 0, 0}, 0, 1, drift));
    DrawablePixels out = gl.run(100, 400, plan, {Inst{50, 200, 100, 400, 0, 1, 0, 0}});
    EXPECT_GT(pixelAt(out, 50, 380)[3], 250);  // lower middle
    EXPECT_EQ(pixelAt(out, 50, 200)[3], 0);    // above row 230
    EXPECT_EQ(pixelAt(out, 10, 380)[3], 0);    // at the sides
    EXPECT_EQ(pixelAt(out, 90, 380)[3], 0);
    EXPECT_NEAR(pixelAt(out, 50, 280)[3], 255 / 2, 8);  // fading in from row 230 to 330
}

TEST_F(ShaderPrograms, FrontLayerComesThroughBlurred) {
    // The front layer (half size, 32 x 32) holds an opaque white left half; the main picture
    // reads it at mipmap level 1, so its sharp edge turns into a ramp.
    TextureId front = gl.renderTarget(32, 32);
    FramePlan plan;
    addPass(plan, front, LoadAction::clear, true)
        .add(sprites(gl.pipeline("sprite_fs"), DrawU{{64, 64}, 1, 1, 0, 0, 0, 0}, 0, 1,
                     gl.picture(1, 1, {255, 255, 255, 255})));
    addPass(plan, TextureId::none, LoadAction::clear)
        .add(fullScreen(gl.pipeline("nearcomp_fs"), NearU{{64, 64}, 1, 0}, {front}));
    DrawablePixels out = gl.run(64, 64, plan, {Inst{16, 32, 32, 64, 0, 1, 0, 0}});
    EXPECT_THAT(pixelAt(out, 4, 30), NearColour(Pixel{255, 255, 255, 255}));
    EXPECT_THAT(pixelAt(out, 60, 30), NearColour(Pixel{0, 0, 0, 0}));
    int soft = 0;
    for (int x = 24; x < 40; ++x) {
        const int a = pixelAt(out, x, 30)[3];
        if (a > 20 && a < 235) ++soft;
    }
    EXPECT_GE(soft, 3);  // level 1 texels are 4 pixels wide here
}

}  // namespace
}  // namespace nivora::test
