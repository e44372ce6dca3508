// The picture a software rasteriser draws at half resolution and stretches is the same scene as
// the full one, seen from afar; and the adaptive quality on a real GPU draws the full picture to
// the pixel. Real pictures of the asset folder, real frames on llvmpipe.
#include <gtest/gtest.h>

#include <map>

#include "gl/gl_harness.hpp"
#include "platform/gpu_relay.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "render/globe_renderer.hpp"
#include "render/globe_shaders.hpp"
#include "support/frost_in_the_glass.hpp"

namespace nivora::test {
namespace {

constexpr int W = 320, H = 200;
constexpr int block = 8;  // the side of the squares the two pictures are compared by

// The device under another name: a real GPU, as far as the renderer can tell.
class NamedDevice : public GpuRelay {
  public:
    NamedDevice(Gpu& gpu, std::string name) : GpuRelay(gpu), name_(std::move(name)) {}
    std::optional<GpuInfo> info() const override {
        auto info = inner_.info();
        if (info) info->name = name_;
        return info;
    }

  private:
    std::string name_;
};

// Every frame as it was planned before the backdrop was kept: the scene picture drawn at the start
// of the main pass instead of copied from the backdrop drawn on an earlier frame.
class EveryFrameDrawn : public GpuRelay {
  public:
    using GpuRelay::GpuRelay;
    void submit(const FramePlan& plan, std::function<void(const FrameStatus&)> done) override {
        FramePlan drawn = plan;
        drawn.passCount = 0;
        for (std::size_t p = 0; p < plan.passCount; ++p) {
            const Pass& pass = plan.passes[p];
            if (pass.drawCount == 1 && pass.draws[0].pipeline == plate_) {
                plates_[pass.target] = pass.draws[0];
                continue;
            }
            Pass& copy = drawn.addPass();
            copy = pass;
            if (pass.source == TextureId::none) continue;
            copy.source = TextureId::none;
            copy.drawCount = 0;
            copy.add(plates_.at(pass.source));
            for (std::size_t d = 0; d < pass.drawCount; ++d) copy.add(pass.draws[d]);
        }
        inner_.submit(drawn, std::move(done));
    }
    Expected<PipelineId> makePipeline(const PipelineDesc& desc) override {
        auto made = inner_.makePipeline(desc);
        if (made && desc.fragment == "plate_fs") plate_ = *made;
        return made;
    }

  private:
    PipelineId plate_ = PipelineId::none;
    std::map<TextureId, Draw> plates_;
};

// The mean colour of each block x block square.
std::vector<double> squares(const DrawablePixels& p) {
    std::vector<double> out;
    for (int by = 0; by + block <= p.height; by += block) {
        for (int bx = 0; bx + block <= p.width; bx += block) {
            for (int c = 0; c < 3; ++c) {
                double sum = 0;
                for (int y = by; y < by + block; ++y)
                    for (int x = bx; x < bx + block; ++x) sum += pixelAt(p, x, y)[c];
                out.push_back(sum / (block * block));
            }
        }
    }
    return out;
}

class ReducedPicture : public ::testing::Test {
  protected:
    // One frame after a second of snow, zoomed in or out, drawn by a new renderer.
    DrawablePixels frame(Gpu& device, Quality quality, double zoom) {
        VirtualClock clock;
        const Rect bounds{0, 0, W, H};
        GlobeContext context{device, clock, clock, NIVORA_BINARY_DIR "/web", globeShaderSource,
                             quality};
        context.softwarePixels = W * H / 4;  // reduced to half each way, as 1440 x 900 is
        auto globe = GlobeRenderer::make(context, Screen{bounds, bounds, 1},
                                         {{"zoom", zoom}, {"avoid", false}})
                         .value_or(nullptr);
        if (!globe) return {};
        globe->setIcons({{20, 20, 84, 100}});  // the frosted patch too, when zoomed in
        clock.advance(1);
        return gpu.readDrawable().value_or(DrawablePixels{});
    }

    GlGpu gpu{*EglContext::surfaceless()};
};

TEST_F(ReducedPicture, HalfResolutionShowsTheSameSceneSeenFromAfar) {
    for (double zoom : {1.0, 0.0}) {
        const DrawablePixels full = frame(gpu, Quality::full, zoom);
        const DrawablePixels reduced = frame(gpu, Quality::adaptive, zoom);  // llvmpipe here
        ASSERT_EQ(full.width, W);
        ASSERT_EQ(reduced.width, W);
        const std::vector<double> a = squares(full), b = squares(reduced);
        double total = 0, most = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            total += std::abs(a[i] - b[i]);
            most = std::max(most, std::abs(a[i] - b[i]));
        }
        // Tolerance, in levels of 255 per channel of the 8 x 8 squares: within 4 on average, no
        // square beyond 48. Measured: 3.0 and 37 zoomed in, 2.1 and 27 zoomed out; the largest
        // differences lie in the painting's fine detail, which this small test screen shrinks
        // eightfold (sixteenfold at half resolution) without mipmaps, so it sparkles differently.
        EXPECT_LE(total / a.size(), 4.0) << "zoom " << zoom;
        EXPECT_LE(most, 48.0) << "zoom " << zoom;
    }
}

TEST_F(ReducedPicture, OnARealGpuTheAdaptiveQualityDrawsTheFullPicture) {
    NamedDevice hardware(gpu, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)");
    for (double zoom : {1.0, 0.0}) {
        const DrawablePixels full = frame(gpu, Quality::full, zoom);
        const DrawablePixels adaptive = frame(hardware, Quality::adaptive, zoom);
        ASSERT_EQ(full.width, W);
        EXPECT_EQ(adaptive.rgba, full.rgba) << "zoom " << zoom;
    }
}

TEST_F(ReducedPicture, TheFrostedPatchDrawnOnItsOwnMatchesTheOneTheGlassDraws) {
    FrostInTheGlass inTheGlass(gpu);
    const DrawablePixels alone = frame(gpu, Quality::adaptive, 1.0);
    const DrawablePixels inGlass = frame(inTheGlass, Quality::adaptive, 1.0);
    ASSERT_GT(inTheGlass.patches(), 0) << "the patch was not drawn on its own";
    ASSERT_EQ(alone.width, W);
    ASSERT_EQ(inGlass.width, W);
    // The glass under the patch is rounded to 8 bits before the patch is blended over it: a level
    // or two of 255 apart at most, nowhere more (a patch clipped by its cover would be far more).
    int most = 0, differ = 0;
    for (std::size_t i = 0; i < alone.rgba.size(); ++i) {
        const int d = std::abs(int(alone.rgba[i]) - int(inGlass.rgba[i]));
        most = std::max(most, d);
        differ += d > 0;
    }
    EXPECT_LE(most, 2);
    RecordProperty("channels that differ", differ);
}

TEST_F(ReducedPicture, TheKeptBackdropDrawsTheSamePixelsAsDrawingItEveryFrame) {
    EveryFrameDrawn everyFrame(gpu);
    for (Quality quality : {Quality::full, Quality::adaptive}) {
        for (double zoom : {1.0, 0.0}) {
            const DrawablePixels kept = frame(gpu, quality, zoom);
            const DrawablePixels drawn = frame(everyFrame, quality, zoom);
            ASSERT_EQ(kept.width, W);
            // A copy of the same pixels: no tolerance.
            EXPECT_EQ(kept.rgba, drawn.rgba) << "zoom " << zoom;
        }
    }
}

}  // namespace
}  // namespace nivora::test
