// A window's start on a software rasteriser: a still of the scene picture drawn on the processor
// before any program is made, then a first frame showing that picture alone while another thread
// draws the whole frame once (llvmpipe compiles its programs there), then the globe fades in and
// draws exactly what a renderer that waited draws. Real frames on llvmpipe.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/gpu_relay.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "platform/linux/gl_gpu.hpp"
#include "render/globe_renderer.hpp"
#include "render/globe_shaders.hpp"

namespace nivora::test {
namespace {

constexpr int W = 320, H = 200;
// A frame's interval and a little more, so that each step runs exactly one frame.
constexpr double frameTime = 1.01 / 30;

// A device that cannot warm up elsewhere, as when its thread gets no context.
class NoWarmUp : public GpuRelay {
  public:
    using GpuRelay::GpuRelay;
    bool warmUp(const FramePlan&) override { return false; }
};

// The mean difference of two pictures, in levels of 255 a channel.
double meanDifference(const DrawablePixels& a, const DrawablePixels& b) {
    double total = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) total += std::abs(a.rgba[i] - b.rgba[i]);
    return total / double(a.rgba.size());
}

std::size_t threadsOfThisProcess() {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

// A renderer on its own simulated clock, at the reduced resolution of a software rasteriser.
struct Globe {
    Globe(Gpu& device, bool backdropFirst, Dict settings = {})
        : context{device,
                  clock,
                  clock,
                  NIVORA_BINARY_DIR "/web",
                  globeShaderSource,
                  Quality::adaptive,
                  backdropFirst,
                  [this](DrawablePixels picture) { still = std::move(picture); },
                  nullptr,
                  W * H / 4},
          renderer(
              GlobeRenderer::make(context, Screen{bounds, bounds, 1}, withoutAvoiding(settings))
                  .value_or(nullptr)) {}
    static Dict withoutAvoiding(Dict settings) {
        settings["avoid"] = false;
        return settings;
    }
    DrawablePixels frameAfter(GlGpu& gpu, double seconds) {
        clock.advance(seconds);
        return gpu.readDrawable().value_or(DrawablePixels{});
    }

    const Rect bounds{0, 0, W, H};
    VirtualClock clock;
    std::optional<DrawablePixels> still;
    GlobeContext context;
    std::unique_ptr<GlobeRenderer> renderer;
};

class BackdropFirst : public ::testing::Test {
  protected:
    // Until the device's other thread is over; generous, for a loaded machine.
    bool warmedUp() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (gpu.warmingUp()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    GlGpu gpu{*EglContext::surfaceless()};
};

// A program quit during the start: the renderer releases its programs and pictures while the
// other thread may still draw with them, so the device stops that thread first.
TEST_F(BackdropFirst, ARendererThatGoesWhileTheDeviceWarmsUpStopsTheWarmUpFirst) {
    Globe first(gpu, true);
    ASSERT_TRUE(first.renderer);
    first.clock.advance(2 * frameTime);  // the second frame starts warming up
    // Mesa's shader cache on disk may let the other thread finish at once: nothing to stop then.
    if (!gpu.warmingUp()) GTEST_SKIP() << "warmed up before the renderer could go";
    first.renderer.reset();
    EXPECT_FALSE(gpu.warmingUp());
    // The device still draws.
    Globe second(gpu, false);
    ASSERT_TRUE(second.renderer);
    EXPECT_EQ(second.frameAfter(gpu, frameTime).width, W);
}

TEST_F(BackdropFirst, TheGlobeFadesInOverTheFirstFrameAndThenDrawsWhatAWaitingRendererDraws) {
    Globe first(gpu, true);
    ASSERT_TRUE(first.renderer);
    const DrawablePixels backdrop = first.frameAfter(gpu, frameTime);
    ASSERT_EQ(backdrop.width, W);
    first.clock.advance(frameTime);  // the second frame starts warming up
    EXPECT_EQ(first.renderer->frameCount(), 1);
    ASSERT_TRUE(warmedUp());

    GlGpu other{*EglContext::surfaceless()};
    Globe waiting(other, false);
    ASSERT_TRUE(waiting.renderer);
    const DrawablePixels whole = waiting.frameAfter(other, frameTime);
    EXPECT_GT(meanDifference(backdrop, whole), 1.0) << "the first frame showed the glass";
    waiting.clock.advance(frameTime);

    // Frame by frame, the same simulated times: the fade's frames come ever closer to the
    // waiting renderer's, then they are the same to the pixel.
    double before = meanDifference(backdrop, whole);
    for (int n = 1; n <= FrameEncoder::fadeFrames + 1; ++n) {
        const DrawablePixels faded = first.frameAfter(gpu, frameTime);
        const DrawablePixels drawn = waiting.frameAfter(other, frameTime);
        const double difference = meanDifference(faded, drawn);
        if (n <= FrameEncoder::fadeFrames) {
            EXPECT_LT(difference, before) << "fade frame " << n;
            EXPECT_GT(difference, 0.0) << "fade frame " << n;
        } else {
            EXPECT_EQ(faded.rgba, drawn.rgba);
        }
        before = difference;
    }
}

// The still is the first frame, drawn without the device: with the picture wider than the screen,
// and moved aside by hand at full zoom so that its mirrored edge shows.
TEST_F(BackdropFirst, TheStillShownBeforeAnyProgramIsTheFirstFrame) {
    const std::vector<Dict> looks{{}, {{"zoom", 1.0}, {"manual", true}, {"gx", 0.95}}};
    for (const Dict& look : looks) {
        Globe first(gpu, true, look);
        ASSERT_TRUE(first.still);
        const DrawablePixels frame = first.frameAfter(gpu, frameTime);
        ASSERT_EQ(first.still->width, W);
        ASSERT_EQ(first.still->height, H);
        int largest = 0;
        for (std::size_t i = 0; i < frame.rgba.size(); ++i)
            largest = std::max(largest, std::abs(frame.rgba[i] - first.still->rgba[i]));
        EXPECT_LE(largest, 2) << look.size() << " settings";
        EXPECT_LT(meanDifference(frame, *first.still), 0.5) << look.size() << " settings";
    }
    // Only a start that shows the backdrop first waits for the picture to give a still.
    Globe waiting(gpu, false);
    EXPECT_FALSE(waiting.still);
}

TEST_F(BackdropFirst, ADeviceThatCannotWarmUpDrawsTheWholeGlobeFromTheSecondFrame) {
    NoWarmUp device(gpu);
    Globe first(device, true);
    first.clock.advance(frameTime);
    const DrawablePixels shown = first.frameAfter(gpu, frameTime);
    GlGpu other{*EglContext::surfaceless()};
    Globe waiting(other, false);
    waiting.clock.advance(frameTime);
    const DrawablePixels whole = waiting.frameAfter(other, frameTime);
    ASSERT_EQ(shown.width, W);
    EXPECT_EQ(first.renderer->frameCount(), 2);
    EXPECT_EQ(shown.rgba, whole.rgba);
}

// Right after the second frame the other thread has hardly begun (unless Mesa's shader cache on
// disk already holds what it compiles).
TEST_F(BackdropFirst, QuittingRightAfterTheWarmUpBeganEndsItsThreadAndItsContext) {
    const std::size_t threads = threadsOfThisProcess();
    {
        GlGpu device{*EglContext::surfaceless()};
        Globe first(device, true);
        EXPECT_EQ(first.frameAfter(device, 2 * frameTime).width, W);
    }
    // Its thread is gone, and nothing of either context is left running.
    EXPECT_EQ(threadsOfThisProcess(), threads);
}

}  // namespace
}  // namespace nivora::test
