// The OpenGL adapter's own promises: refusals with a reason, frames reported once and in order,
// a drawable that follows the size.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gl/gl_harness.hpp"
#include "render/shaders/globe_shaders.hpp"

namespace nivora::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class GlAdapter : public ::testing::Test {
  protected:
    GlHarness gl;
};

TEST_F(GlAdapter, RefusesTexturesItCannotHoldWithTheirSize) {
    Made<TextureId> huge =
        gl.gpu().makeTexture({PixelFormat::rgba8, 40000, 8, false, false}, nullptr);
    EXPECT_FALSE(huge);
    EXPECT_THAT(huge.error, HasSubstr("40000x8"));
    Made<TextureId> empty = gl.gpu().makeTexture({PixelFormat::rgba8, 0, 8, false, false}, nullptr);
    EXPECT_FALSE(empty);
}

TEST_F(GlAdapter, ReportsWhyASourceOrPipelineFails) {
    auto broken = gl.gpu().compile("void main() { undefinedCall(); }");
    ASSERT_TRUE(broken);
    EXPECT_THAT(*broken, HasSubstr("undefinedCall"));
    ASSERT_FALSE(gl.gpu().compile(globeShaderSource));
    Made<PipelineId> missing = gl.gpu().makePipeline({"full_vs", "nosuch_fs", Blend::none});
    EXPECT_FALSE(missing);
    EXPECT_THAT(missing.error, HasSubstr("nosuch_fs"));
}

TEST_F(GlAdapter, ReportsEveryFrameOnceInOrder) {
    std::vector<int> reported;
    gl.gpu().setDrawableSize({8, 8});
    for (int n = 1; n <= 7; ++n) {
        ASSERT_TRUE(gl.gpu().beginFrame());
        FramePlan plan;
        plan.present = n % 2 == 0;  // frames with nothing to draw are reported as well
        addPass(plan, TextureId::none, LoadAction::clear);
        gl.gpu().submit(plan, [&reported, n](const FrameStatus& s) {
            EXPECT_EQ(s.status, 4);
            reported.push_back(n);
        });
        EXPECT_LE(n - static_cast<int>(reported.size()), int(GlGpu::framesInFlight));
    }
    gl.gpu().finish();
    EXPECT_THAT(reported, ElementsAre(1, 2, 3, 4, 5, 6, 7));
}

TEST_F(GlAdapter, DrawableFollowsTheSize) {
    FramePlan plan;
    addPass(plan, TextureId::none, LoadAction::dontCare)
        .add(fullScreen(gl.pipeline("plate_fs"), PlateU{{30, 20}, {1, 1}, 0, 0},
                        {gl.picture(1, 1, {10, 20, 30, 255})}));
    DrawablePixels first = gl.run(30, 20, plan);
    EXPECT_EQ(first.width, 30);
    std::get<PlateU>(plan.passes[0].draws[0].uniforms).res = {50, 10};
    DrawablePixels second = gl.run(50, 10, plan);
    EXPECT_EQ(second.width, 50);
    EXPECT_EQ(second.height, 10);
    EXPECT_THAT(pixelAt(second, 49, 9), NearColour(Pixel{10, 20, 30, 255}));
}

TEST_F(GlAdapter, TwoDevicesShareTheThreadWithoutMixingTheirObjects) {
    // One per screen: each call works on its own context whatever was current before.
    GlHarness other;
    auto plate = [](GlHarness& on, Pixel colour) {
        FramePlan plan;
        addPass(plan, TextureId::none, LoadAction::dontCare)
            .add(fullScreen(on.pipeline("plate_fs"), PlateU{{8, 8}, {1, 1}, 0, 0},
                            {on.picture(1, 1,
                                        {std::uint8_t(colour[0]), std::uint8_t(colour[1]),
                                         std::uint8_t(colour[2]), 255})}));
        return plan;
    };
    FramePlan first = plate(gl, {200, 10, 10, 255});
    FramePlan second = plate(other, {10, 10, 200, 255});
    EXPECT_THAT(pixelAt(gl.run(8, 8, first), 4, 4), NearColour(Pixel{200, 10, 10, 255}));
    EXPECT_THAT(pixelAt(other.run(8, 8, second), 4, 4), NearColour(Pixel{10, 10, 200, 255}));
}

TEST_F(GlAdapter, NothingToReadBeforeTheFirstFrame) {
    EXPECT_FALSE(gl.gpu().readDrawable());
}

}  // namespace
}  // namespace nivora::test
