// How finely the globe draws: at full resolution on a GPU; at half on a software rasteriser or
// once frames keep running late, stretched onto the drawable at the end; at full when asked.
#include "render/frame_quality.hpp"

#include "globe_fixture.hpp"

namespace nivora::test {
namespace {

const std::string& fragmentOf(const RecordingGpu& gpu, PipelineId id) {
    return gpu.pipelines.at(id).fragment;
}

TEST(FrameQuality, SoftwareRasterisersAreKnownByTheirNames) {
    struct Case {
        const char* name;
        bool software;
    };
    for (const Case& c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                          Case{"Mesa DRI swrast", true},
                          Case{"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
                          Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false}})
        EXPECT_EQ(softwareRenderer(c.name), c.software) << c.name;
}

TEST(FrameQuality, OnlyLateFramesInARowReduceAnAdaptivePicture) {
    FrameQuality quality(Quality::adaptive, false, {1440, 900});
    const double interval = 1.0 / 30;
    for (int i = 0; i < 3 * FrameQuality::lateFramesToReduce; ++i) {
        // Every other frame on time starts the count again.
        quality.frameTook(i % 2 ? interval / 2 : interval * 2, interval);
    }
    EXPECT_FALSE(quality.reduced());
    for (int i = 1; i < FrameQuality::lateFramesToReduce; ++i)
        EXPECT_FALSE(quality.frameTook(interval * 2, interval)) << i;
    EXPECT_TRUE(quality.frameTook(interval * 2, interval));
    EXPECT_EQ(quality.scale(), 0.5f);
}

// The display, the device, the asked quality and what the frames then cost choose the size drawn.
TEST(FrameQuality, TheDisplayAndTheFramesCostsChooseTheSizeDrawn) {
    struct Case {
        DrawableSize display;
        bool software;
        Quality quality;
        double cost;  // of each frame, in intervals
        int frames;
        DrawableSize drawn;
    };
    const Case cases[] = {
        // A software rasteriser keeps about 720 x 450 pixels whatever the display.
        {{1440, 900}, true, Quality::adaptive, 0.5, 100, {720, 450}},
        {{2560, 1440}, true, Quality::adaptive, 0.5, 100, {759, 427}},
        // 4K would need a fifth each way: a quarter is as coarse as the picture gets.
        {{3840, 2160}, true, Quality::adaptive, 0.5, 100, {960, 540}},
        {{3840, 2160}, true, Quality::adaptive, 3, 500, {960, 540}},
        // A small display is drawn at its own size, and steps down only when frames run late.
        {{640, 480}, true, Quality::adaptive, 0.5, 100, {640, 480}},
        {{640, 480}, true, Quality::adaptive, 2, 24, {512, 384}},
        {{640, 480}, true, Quality::adaptive, 2, 23, {640, 480}},
        // Late frames take a software picture down step by step, never below a quarter.
        {{1440, 900}, true, Quality::adaptive, 2, 24, {576, 360}},
        {{1440, 900}, true, Quality::adaptive, 2, 48, {461, 288}},
        {{1440, 900}, true, Quality::adaptive, 2, 1000, {360, 225}},
        // A GPU draws the display's own size until frames run late, then the budget's.
        {{3840, 2160}, false, Quality::adaptive, 0.9, 1000, {3840, 2160}},
        {{1440, 900}, false, Quality::adaptive, 2, 24, {720, 450}},
        {{3840, 2160}, false, Quality::adaptive, 2, 24, {960, 540}},
        // Asked for full quality, every display is drawn at its own size however late.
        {{3840, 2160}, true, Quality::full, 3, 1000, {3840, 2160}},
        {{640, 480}, true, Quality::full, 3, 1000, {640, 480}},
    };
    const double interval = 1.0 / 30;
    for (const Case& c : cases) {
        FrameQuality quality(c.quality, c.software, c.display);
        for (int i = 0; i < c.frames; ++i) quality.frameTook(c.cost * interval, interval);
        EXPECT_EQ(scaledSize(c.display, quality.scale()), c.drawn)
            << c.display.width << "x" << c.display.height << (c.software ? " software" : " gpu")
            << ", " << c.frames << " frames of " << c.cost << " intervals";
    }
}

// Beside the main monitor a monitor is drawn no finer than the main one is, and never past the
// budget; a main monitor the budget draws whole leaves every other its own budget.
TEST(FrameQuality, AMonitorBesideTheMainOneIsDrawnNoFinerThanIt) {
    const double budget = FrameQuality::pixelBudget;
    const struct {
        double pixels, mainPixels, expected;
    } cases[] = {
        {1024 * 768, 1440 * 900, 1024 * 768 / 4.0},  // half each way, as the main one
        {1440 * 900, 1440 * 900, budget},            // the main one itself
        {2560 * 1440, 1440 * 900, budget},           // larger: its own budget holds it back
        {1024 * 768, 640 * 480, budget},             // the main one drawn whole
        {320 * 240, 640 * 480, 320 * 240},           // small enough to draw whole
        {1024 * 768, 0, budget},                     // no main monitor to go by
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(pixelBudgetBeside(c.pixels, c.mainPixels, budget), c.expected)
            << c.pixels << " beside " << c.mainPixels;
}

TEST(FrameQuality, LlvmpipeGetsOneRenderThreadACoreUpToFour) {
    struct Case {
        unsigned cores;  // 0: the count is unknown
        int threads;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{4, 4}, Case{15, 4}, Case{64, 4}})
        EXPECT_EQ(softwareRenderThreads(c.cores), c.threads) << c.cores;
}

TEST(FrameQuality, TheReducedSizeIsRoundedAndNeverEmpty) {
    EXPECT_EQ(scaledSize({1440, 900}, 0.5f), (DrawableSize{720, 450}));
    EXPECT_EQ(scaledSize({1441, 3}, 0.5f), (DrawableSize{721, 2}));
    EXPECT_EQ(scaledSize({1, 1}, 0.5f), (DrawableSize{1, 1}));
    EXPECT_EQ(scaledSize({1441, 901}, 1), (DrawableSize{1441, 901}));
}

using GlobeQuality = GlobeTest;

TEST_F(GlobeQuality, TheDeviceAndTheAskedQualityChooseThePlan) {
    struct Case {
        const char* device;
        Quality quality;
        bool reduced;
    };
    for (const Case& c : {Case{"AMD Radeon RX 6600", Quality::adaptive, false},
                          Case{"llvmpipe (LLVM 15.0.6, 256 bits)", Quality::adaptive, true},
                          Case{"llvmpipe (LLVM 15.0.6, 256 bits)", Quality::full, false}}) {
        gpu.device->name = c.device;
        gpu.frames.clear();
        auto globe = make({}, screenOf(1440, 900), c.quality);
        ASSERT_TRUE(globe);
        clock.advance(0.05);
        ASSERT_FALSE(gpu.frames.empty());
        const FramePlan& plan = gpu.frames.back().plan;
        const auto t = globe->textures();
        const float width = c.reduced ? 720 : 1440, height = c.reduced ? 450 : 900;
        EXPECT_EQ(globe->drawingScale(), c.reduced ? 0.5f : 1.0f) << c.device;
        EXPECT_EQ(plan.drawable, (DrawableSize{1440, 900}));
        // The backdrop is drawn on the first frame.
        ASSERT_EQ(plan.passCount, c.reduced ? 5u : 4u) << c.device;
        EXPECT_EQ(gpu.texture(t.front)->desc.width, int(width) / 2) << c.device;
        const Pass& backdrop = passInto(plan, t.backdrop);
        EXPECT_EQ(backdrop.draws[0].uniforms.as<PlateU>().res, (Float2{width, height})) << c.device;
        const Pass& main = passInto(plan, t.scene);
        EXPECT_EQ(main.source, t.backdrop);
        // A reduced front layer is as coarse as the full one's level 1.
        EXPECT_EQ(main.draws[main.drawCount - 1].uniforms.as<NearU>(),
                  (NearU{{width, height}, c.reduced ? 0.0f : 1.0f, 0}));
        EXPECT_EQ(passInto(plan, t.front).mipmaps, !c.reduced) << c.device;
        const Pass& glass = passInto(plan, c.reduced ? t.screen : TextureId::none);
        EXPECT_EQ(glass.draws[0].uniforms.as<GlassU>().res, (Float2{width, height})) << c.device;
        EXPECT_FLOAT_EQ(glass.draws[0].uniforms.as<GlassU>().lod, std::log2(6.0f * width / 1440))
            << c.device;
        if (!c.reduced) {
            EXPECT_EQ(glass.target, TextureId::none) << c.device;
            EXPECT_EQ(t.screen, TextureId::none) << c.device;
            continue;
        }
        EXPECT_EQ(glass.target, t.screen);
        EXPECT_EQ(gpu.texture(t.screen)->desc.width, 720);
        EXPECT_FALSE(gpu.texture(t.screen)->desc.mipmapped);
        const Pass& stretch = passInto(plan, TextureId::none);
        EXPECT_EQ(stretch.target, TextureId::none);
        ASSERT_EQ(stretch.drawCount, 1u);
        EXPECT_EQ(fragmentOf(gpu, stretch.draws[0].pipeline), "upscale_fs");
        EXPECT_EQ(gpu.pipelines.at(stretch.draws[0].pipeline).blend, Blend::none);
        EXPECT_EQ(stretch.draws[0].textures[0], t.screen);
        EXPECT_EQ(stretch.draws[0].uniforms.as<NearU>(), (NearU{{1440, 900}}));
    }
}

TEST_F(GlobeQuality, AStartShowsTheBackdropWhileTheDeviceWarmsUpThenFadesTheGlobeIn) {
    gpu.device->name = "llvmpipe (LLVM 15.0.6, 256 bits)";
    gpu.warmsUp = true;
    auto globe =
        GlobeRenderer::make({gpu, clock, clock, root(), "shader source", Quality::adaptive, true},
                            screenOf(1440, 900), {})
            .value_or(nullptr);
    ASSERT_TRUE(globe);
    clock.advance(0.05);
    ASSERT_EQ(gpu.frames.size(), 1u);
    EXPECT_TRUE(gpu.warmedUp.empty());
    // The first frame: the scene picture fitted straight onto the drawable, before anything else
    // is made.
    const FramePlan& first = gpu.frames[0].plan;
    EXPECT_TRUE(first.present);
    ASSERT_EQ(first.passCount, 1u);
    const Pass& plate = passInto(first, TextureId::none);
    EXPECT_EQ(fragmentOf(gpu, plate.draws[0].pipeline), "plate_fs");
    EXPECT_EQ(plate.draws[0].uniforms.as<PlateU>().res, (Float2{1440, 900}));
    EXPECT_TRUE(std::none_of(gpu.pipelines.begin(), gpu.pipelines.end(),
                             [](const auto& p) { return p.second.fragment == "glass_fs"; }));
    EXPECT_EQ(globe->frameCount(), 1);

    // The next one warms up the whole frame, the fade's draw with it, and has nothing new to show;
    // nor has the one after.
    for (std::size_t n = 2; n <= 3; ++n) {
        clock.advance(1.0 / 30);
        ASSERT_EQ(gpu.frames.size(), n);
        EXPECT_FALSE(gpu.frames.back().plan.present);
    }
    ASSERT_EQ(gpu.warmedUp.size(), 1u);
    const auto t = globe->textures();
    const FramePlan& warm = gpu.warmedUp[0];
    ASSERT_EQ(warm.passCount, 5u);
    EXPECT_EQ(warm.passes[0].target, t.backdrop);
    const Pass& glass = passInto(warm, t.screen);
    EXPECT_EQ(fragmentOf(gpu, glass.draws[glass.drawCount - 1].pipeline), "fade_fs");
    EXPECT_EQ(globe->frameCount(), 1);

    // Then the whole globe, the backdrop over it ever fainter, then the globe alone.
    gpu.warming = false;
    float before = 1;
    for (int n = 0; n <= FrameEncoder::fadeFrames; ++n) {
        clock.advance(1.0 / 30);
        const FramePlan& plan = gpu.frames.back().plan;
        // The backdrop, which the first frames did not draw, is drawn with the first of these.
        ASSERT_EQ(plan.passCount, n == 0 ? 5u : 4u) << n;
        const Pass& screen = passInto(plan, t.screen);
        const Draw& last = screen.draws[screen.drawCount - 1];
        if (n == FrameEncoder::fadeFrames) {
            EXPECT_EQ(fragmentOf(gpu, last.pipeline), "glass_fs");
            break;
        }
        ASSERT_EQ(fragmentOf(gpu, last.pipeline), "fade_fs") << n;
        EXPECT_EQ(last.textures[0], t.backdrop);
        EXPECT_LT(last.uniforms.as<NearU>().weight, before) << n;
        EXPECT_GT(last.uniforms.as<NearU>().weight, 0) << n;
        before = last.uniforms.as<NearU>().weight;
    }
    EXPECT_EQ(gpu.warmedUp.size(), 1u);
}

// The virtual clock, on which every reading of the media time comes 30 ms after the last: a frame,
// which reads it before and after drawing, takes longer than 1/24 s.
class SlowFrames : public MainLoop {
  public:
    explicit SlowFrames(VirtualClock& clock) : clock_(clock) {}
    void post(Job job) override { clock_.post(std::move(job)); }
    TimerId after(double seconds, Job job) override { return clock_.after(seconds, job); }
    TimerId every(double seconds, Job job) override { return clock_.every(seconds, job); }
    void cancel(TimerId id) override { clock_.cancel(id); }
    double mediaTime() const override { return clock_.mediaTime() + 0.03 * ++readings_; }
    std::chrono::system_clock::time_point now() const override { return clock_.now(); }

  private:
    VirtualClock& clock_;
    mutable int readings_ = 0;
};

TEST_F(GlobeQuality, FramesThatKeepRunningLateOnAGpuReduceThePicture) {
    SlowFrames slow(clock);
    auto globe = GlobeRenderer::make({gpu, slow, clock, root(), "shader source", Quality::adaptive},
                                     screenOf(1440, 900), {})
                     .value_or(nullptr);
    ASSERT_TRUE(globe);
    clock.advance(0.05);
    EXPECT_EQ(globe->drawingScale(), 1);
    clock.advance(1);
    EXPECT_LT(globe->drawingScale(), 1);
    EXPECT_GE(globe->drawingScale(), FrameQuality::smallestScale);
    // The glass draws into the reduced buffer.
    const TextureId reduced = globe->textures().screen;
    EXPECT_EQ(passInto(gpu.frames.back().plan, reduced).target, reduced);
}

TEST_F(GlobeQuality, TheMainPictureMipmapsAreMadeOnlyForTheFrostedPatch) {
    auto globe = make({{"avoid", false}});
    ASSERT_TRUE(globe);
    clock.advance(0.05);
    const auto t = globe->textures();
    EXPECT_FALSE(passInto(gpu.frames.back().plan, t.scene).mipmaps);
    globe->setIcons({{20, 20, 124, 120}});
    clock.advance(0.05);
    const FramePlan& plan = gpu.frames.back().plan;
    EXPECT_EQ(passInto(plan, TextureId::none).draws[0].uniforms.as<GlassU>().frostOn, 1);
    EXPECT_TRUE(passInto(plan, t.scene).mipmaps);
    // The front layer is always seen through its level 1.
    EXPECT_TRUE(passInto(plan, t.front).mipmaps);
}

}  // namespace
}  // namespace nivora::test
