/*
 * Turns a screen size, a zoom and a few placement values into the uniforms of the glass and checks
 * them against geometry worked out by hand. Zoom runs between two views, 1 with the sphere
 * reaching the corners and 0 with the globe on its stand, and the cases probe both ends and the
 * thresholds between them.
 */
#include "render/glass_uniforms.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace nivora {
namespace {

// Both pairs of sizes are equal, so no ratio between them enters the expected values.
GlassInputs screen(float zoom) {
    GlassInputs in;
    in.dw = 1600;
    in.dh = 900;
    in.W = 1600;
    in.H = 900;
    in.zoomCur = zoom;
    return in;
}

TEST(GlassUniforms, AtFullZoomTheSphereReachesTheCornersAndSitsInTheMiddle) {
    const GlassU u = glassUniforms(screen(1));
    const float halfDiagonal = std::hypot(800.0f, 450.0f);
    EXPECT_NEAR(u.R, halfDiagonal, 0.1);
    EXPECT_NEAR(u.C.x, 800, 1e-3);
    EXPECT_NEAR(u.C.y, 450, 1e-3);
    EXPECT_EQ(u.zoomMode, 0);
    EXPECT_FLOAT_EQ(u.tc.y, 0.5f);
    EXPECT_NEAR(u.Tpx, 2 * halfDiagonal, 0.1);
}

TEST(GlassUniforms, OnItsStandTheGlobeIsAThirdOfTheHeightAndShowsTheRoom) {
    const GlassU u = glassUniforms(screen(0));
    EXPECT_FLOAT_EQ(u.R, 0.337f * 900);
    EXPECT_EQ(u.zoomMode, 1);
    EXPECT_FLOAT_EQ(u.baseS, 2.08f * u.R * 1.12f / 1500);
    // The glass has an outer radius of 315.4 here and the stand meets it 186.1 from the axis, so
    // by Pythagoras the contact lies sqrt(315.4^2 - 186.1^2) = 254.7 below the centre.
    const float lip = std::sqrt(std::pow(1.04f * u.R, 2) - std::pow(395 * u.baseS, 2));
    EXPECT_NEAR(u.baseP.y - u.C.y, lip, 1e-3);
    // 40% of the free height above the glass, 60% below the stand.
    const float above = u.C.y - 1.04f * u.R;
    const float below = 900 - (u.C.y + lip + 420 * u.baseS);
    EXPECT_NEAR(above / (above + below), 0.4f, 1e-4);
    EXPECT_LT(u.tc.y, 0.5f);
    EXPECT_EQ(u.frost, 0);
    EXPECT_EQ(u.baseSize, (Float2{1560, 590}));
    EXPECT_EQ(u.plateC, (Float2{780, 184}));
}

TEST(GlassUniforms, TheFrostedPatchFadesInOverTheLastTenthOfTheZoom) {
    struct Case {
        float zoom;
        bool haveIcons;
        float frostOn, frost;
    };
    // The fade starts at 0.9, so 0.95 is half way and gives 0.5. The switch frostOn also needs
    // icons, while frost follows the zoom without them.
    for (const Case& c : {Case{1, true, 1, 1}, Case{0.95f, true, 1, 0.5f}, Case{0.9f, true, 0, 0},
                          Case{1, false, 0, 1}}) {
        GlassInputs in = screen(c.zoom);
        in.haveIcons = c.haveIcons;
        const GlassU u = glassUniforms(in);
        EXPECT_EQ(u.frostOn, c.frostOn) << c.zoom;
        EXPECT_NEAR(u.frost, c.frost, 1e-5) << c.zoom;
    }
}

TEST(GlassUniforms, HandPlacementAndSideMoveTheStandingGlobe) {
    GlassInputs in = screen(0);
    in.manual = true;
    in.gx = 0.25f;
    in.gy = 0.5f;
    EXPECT_EQ(glassUniforms(in).C, (Float2{400, 450}));
    in = screen(0);
    in.pos = -1;
    EXPECT_FLOAT_EQ(glassUniforms(in).C.x, 0.34f * 1600);
    EXPECT_FLOAT_EQ(glassUniforms(in).lod, std::log2(6.0f));
}

TEST(PlateShift, SlidesOnlyWhenZoomedInPastEightTenths) {
    EXPECT_EQ(plateShift(1, 0.8f), 0);
    // A zoom of 0.9 is half way from 0.8 to 1 and gives half of the full 230; the first argument
    // sets the direction.
    EXPECT_NEAR(plateShift(1, 0.9f), 115, 1e-3);
    EXPECT_FLOAT_EQ(plateShift(-1, 1), -230);
}

}  // namespace
}  // namespace nivora
