// The OpenGL adapter's own promises: refusals with a reason, frames reported once and in order,
// a drawable that follows the size.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "gl/gl_harness.hpp"
#include "render/globe_shaders.hpp"

namespace nivora::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Each test gets its own harness and so its own device, with no frame drawn yet; the last test
// relies on that.
class GlAdapter : public ::testing::Test {
  protected:
    GlHarness gl;
};

TEST_F(GlAdapter, RefusesTexturesItCannotHoldWithTheirSize) {
    // This relies on the driver's largest texture side being under 40000. With a height of 8 the
    // texture would take little memory, so the refusal is about the width.
    auto huge = gl.gpu().makeTexture({PixelFormat::rgba8, 40000, 8, false, false}, nullptr);
    ASSERT_FALSE(huge);
    EXPECT_THAT(huge.error().text, HasSubstr("40000x8"));
    auto empty = gl.gpu().makeTexture({PixelFormat::rgba8, 0, 8, false, false}, nullptr);
    EXPECT_FALSE(empty);
}

TEST_F(GlAdapter, ReportsWhyASourceOrPipelineFails) {
    auto broken = gl.gpu().compile("void main() { undefinedCall(); }");
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error().kind, ErrorKind::gpu);
    EXPECT_THAT(broken.error().text, HasSubstr("undefinedCall"));
    // A good source must compile after a refused one. It also supplies full_vs, so nosuch_fs is
    // the one thing wrong with the pipeline below.
    ASSERT_TRUE(gl.gpu().compile(globeShaderSource));
    auto missing = gl.gpu().makePipeline({"full_vs", "nosuch_fs", Blend::none});
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().kind, ErrorKind::gpu);
    EXPECT_THAT(missing.error().text, HasSubstr("nosuch_fs"));
}

TEST_F(GlAdapter, ReportsEveryFrameOnceInOrder) {
    std::vector<int> reported;
    gl.gpu().setDrawableSize({8, 8});
    for (int n = 1; n <= 7; ++n) {
        ASSERT_TRUE(gl.gpu().beginFrame());
        FramePlan plan;
        plan.present = n % 2 == 0;  // frames with nothing to draw are reported as well
        addPass(plan, TextureId::none, LoadAction::clear);
        // n is captured by value because the report may come during a later turn of the loop, when
        // the counter has moved on.
        gl.gpu().submit(plan, [&reported, n](const FrameStatus& s) {
            EXPECT_EQ(s.result, FrameResult::completed);
            reported.push_back(n);
        });
        // The difference is the number of frames submitted but not yet reported: with 5 submitted
        // and 3 reported it is 2. Submitting has to hold it within framesInFlight.
        EXPECT_LE(n - static_cast<int>(reported.size()), int(GlGpu::framesInFlight));
    }
    // Brings in the reports still outstanding, which the lambdas write into the local vector, so
    // it must come before the check and the end of the test.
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
    // The plate's record carries the resolution, so it has to change along with the drawable. run
    // works on its own copy of the plan, which leaves this one free to be altered and run again.
    PlateU wider = plan.passes[0].draws[0].uniforms.as<PlateU>();
    wider.res = {50, 10};
    plan.passes[0].draws[0].uniforms = {fragmentSlot, wider};
    DrawablePixels second = gl.run(50, 10, plan);
    EXPECT_EQ(second.width, 50);
    EXPECT_EQ(second.height, 10);
    // Column 49 does not exist in the first drawable, 30 wide, so a drawable that kept its old
    // size could not pass.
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
    // Both plans are made before either is run, so the second device's objects are created between
    // the first's creation and its drawing. A call that used whichever context was current would
    // then draw with the other device's objects.
    FramePlan first = plate(gl, {200, 10, 10, 255});
    FramePlan second = plate(other, {10, 10, 200, 255});
    EXPECT_THAT(pixelAt(gl.run(8, 8, first), 4, 4), NearColour(Pixel{200, 10, 10, 255}));
    EXPECT_THAT(pixelAt(other.run(8, 8, second), 4, 4), NearColour(Pixel{10, 10, 200, 255}));
}

// A program of its own that reads its texture left of the edge, or is red when PROBE_RED is
// defined.
constexpr std::string_view probeSource = R"GLSL(
#ifdef NV_VERTEX
void full_vs() {
    gl_Position = vec4(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0, 0.0, 1.0);
}
#endif
#ifdef NV_FRAGMENT
uniform sampler2D tex0;
out vec4 fragColor;
void probe_fs() {
#ifdef PROBE_RED
    fragColor = vec4(1.0, 0.0, 0.0, 1.0);
#else
    fragColor = texture(tex0, vec2(-0.75, 0.5));
#endif
}
#endif
void main() { NV_ENTRY }
)GLSL";

TEST_F(GlAdapter, PipelinesTakeTheirSamplersAndDefinesFromTheirDescription) {
    // Two texels, black then white: clamped, left of the edge reads black; mirrored, white.
    const TextureId texture = gl.picture(2, 1, {0, 0, 0, 255, 255, 255, 255, 255});
    // The pipelines below take their entry points from this source, not from the globe's source
    // that the harness compiled.
    ASSERT_TRUE(gl.gpu().compile(probeSource));
    struct Case {
        Sampler sampler;
        std::vector<Define> defines;
        Pixel expected;
    };
    // The shader reads at x = -0.75. Clamping gives the first texel, black; mirroring turns it
    // into 0.75, the centre of the second texel, so even blending between neighbours leaves it
    // white. With PROBE_RED the texture is not read at all.
    const Case cases[] = {
        {{false, Wrap::clamp}, {}, {0, 0, 0, 255}},
        {{false, Wrap::mirror}, {}, {255, 255, 255, 255}},
        {{true, Wrap::mirror}, {}, {255, 255, 255, 255}},
        {{false, Wrap::clamp}, {{"PROBE_RED", ""}}, {255, 0, 0, 255}},
    };
    for (const Case& c : cases) {
        PipelineDesc desc{"full_vs", "probe_fs", Blend::none};
        // Slot 0 belongs to tex0, the one texture the probe reads.
        desc.samplers[0] = c.sampler;
        desc.defines = c.defines;
        auto pipeline = gl.gpu().makePipeline(desc);
        ASSERT_TRUE(pipeline) << pipeline.error().text;
        FramePlan plan;
        // The probe has no uniforms besides its sampler, so the record stays empty.
        addPass(plan, TextureId::none, LoadAction::dontCare)
            .add(fullScreen(*pipeline, UniformRecord{}, {texture}));
        EXPECT_THAT(pixelAt(gl.run(4, 4, plan), 1, 1), NearColour(c.expected));
        gl.gpu().release(*pipeline);
    }
}

TEST_F(GlAdapter, NothingToReadBeforeTheFirstFrame) {
    EXPECT_FALSE(gl.gpu().readDrawable());
}

}  // namespace
}  // namespace nivora::test
