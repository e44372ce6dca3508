#include "render/sprites.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace nivora {
namespace {

struct Pixel {
    int r, g, b, a;
};

Pixel at(const RgbaPicture& p, int x, int y) {
    const std::uint8_t* px = p.rgba.data() + (std::size_t(y) * p.width + x) * 4;
    return {px[0], px[1], px[2], px[3]};
}

// The pixel of leaf coordinates (x, y) in cell i: scaled by 4/3, centred at (48, 48), turned
// by -0.4 radians.
Pixel leafAt(const RgbaPicture& atlas, int cell, double x, double y) {
    const double c = std::cos(-0.4), s = std::sin(-0.4);
    const double px = 128 * cell + 4.0 / 3 * (48 + x * c - y * s);
    const double py = 4.0 / 3 * (48 + x * s + y * c);
    return at(atlas, int(px), int(py));
}

TEST(Sprites, AtlasesAreEightCellsInARow) {
    for (const char* kind : {"glitter", "petals", "leaves", "bubbles"}) {
        auto atlas = drawAtlas(kind);
        ASSERT_TRUE(atlas) << kind;
        EXPECT_EQ(atlas->width, 1024);
        EXPECT_EQ(atlas->height, 128);
        EXPECT_EQ(atlas->rgba.size(), 1024u * 128u * 4u);
    }
}

TEST(Sprites, EvenLeafCellsAreSmoothAndOddCellsLobed) {
    auto atlas = drawAtlas("leaves");
    ASSERT_TRUE(atlas);
    for (int cell = 0; cell < 8; ++cell) {
        const bool lobed = cell % 2 == 1;
        // In the notch beside the lobed leaf's tip, inside the smooth leaf.
        EXPECT_EQ(leafAt(*atlas, cell, 8, -28).a > 200, !lobed) << cell;
        // Inside a side lobe, outside the smooth leaf.
        EXPECT_EQ(leafAt(*atlas, cell, 26, -3).a > 200, lobed) << cell;
        EXPECT_EQ(leafAt(*atlas, cell, 45, 40).a, 0) << cell;
    }
}

TEST(Sprites, EachLeafIsFilledWithItsOwnColour) {
    const double colours[8][3] = {{196, 88, 36},  {224, 140, 40}, {204, 168, 52}, {150, 74, 34},
                                  {214, 104, 40}, {178, 60, 36},  {232, 178, 64}, {120, 84, 40}};
    auto atlas = drawAtlas("leaves");
    ASSERT_TRUE(atlas);
    for (int cell = 0; cell < 8; ++cell) {
        // (8, 0) lies 0.567 of the way along the gradient from the light to the dark colour.
        const double* c = colours[cell];
        const double light[3] = {std::min(c[0] + 34, 255.0), std::min(c[1] + 30, 255.0),
                                 std::min(c[2] + 20, 255.0)};
        const double dark[3] = {std::round(0.72 * c[0]), std::round(0.68 * c[1]),
                                std::round(0.7 * c[2])};
        const double f = (8 + 30 + 0 + 30) / 120.0;
        const Pixel p = leafAt(*atlas, cell, 8, 0);
        EXPECT_EQ(p.a, 255);
        EXPECT_NEAR(p.r, light[0] + f * (dark[0] - light[0]), 4) << cell;
        EXPECT_NEAR(p.g, light[1] + f * (dark[1] - light[1]), 4) << cell;
        EXPECT_NEAR(p.b, light[2] + f * (dark[2] - light[2]), 4) << cell;
    }
}

TEST(Sprites, BubblesAreTheSameInEveryCellAndClearOutsideTheirCircle) {
    auto atlas = drawAtlas("bubbles");
    ASSERT_TRUE(atlas);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const Pixel a = at(*atlas, x, y), b = at(*atlas, 7 * 128 + x, y);
            // Gradients may round a level apart from one cell to the next.
            ASSERT_TRUE(std::abs(a.r - b.r) <= 2 && std::abs(a.g - b.g) <= 2 &&
                        std::abs(a.b - b.b) <= 2 && std::abs(a.a - b.a) <= 2)
                << x << "," << y;
        }
    }
    EXPECT_EQ(at(*atlas, 2, 2).a, 0);
    EXPECT_GT(at(*atlas, 64, 7).a, 60);   // the bright rim
    EXPECT_LT(at(*atlas, 64, 64).a, 60);  // a clear middle
}

TEST(Sprites, PicturesArePremultipliedWithTheFirstRowOnTop) {
    auto disc = drawLightDisc();
    ASSERT_TRUE(disc);
    const Pixel centre = at(*disc, 64, 64);
    EXPECT_NEAR(centre.a, 0.55 * 255, 2);
    EXPECT_NEAR(centre.r, 0.55 * 255, 2);
    EXPECT_NEAR(centre.g, 0.55 * 214, 2);
    EXPECT_NEAR(centre.b, 0.55 * 150, 2);
    EXPECT_EQ(at(*disc, 0, 0).a, 0);

    auto drop = drawRaindrop();
    ASSERT_TRUE(drop);
    EXPECT_EQ(drop->width, 16);
    EXPECT_EQ(drop->height, 128);
    EXPECT_LT(at(*drop, 8, 6).a, 10);     // transparent at the top
    EXPECT_GT(at(*drop, 8, 122).a, 200);  // bright at the lower end
    EXPECT_EQ(at(*drop, 2, 100).a, 0);    // outside the wedge
}

TEST(Sprites, GlitterTwinklesInTheMiddleOfItsCell) {
    auto atlas = drawAtlas("glitter");
    ASSERT_TRUE(atlas);
    for (int cell = 0; cell < 8; ++cell) {
        EXPECT_GT(at(*atlas, 128 * cell + 64, 64).a, 230) << cell;
        EXPECT_GT(at(*atlas, 128 * cell + 64, 16).a, 150) << cell;  // the vertical ray
        EXPECT_EQ(at(*atlas, 128 * cell + 4, 4).a, 0) << cell;
    }
}

}  // namespace
}  // namespace nivora
