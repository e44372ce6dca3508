// The CPU side of the globe: one steady frame (particles moved, instances and plan built) and
// the icon mask, on a 2560 x 1440-point screen.
#include <benchmark/benchmark.h>

#include "platform/gpu_frame.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "render/globe_renderer.hpp"
#include "render/icon_layout.hpp"
#include "support/temp_dir.hpp"
#include "support/test_pictures.hpp"

namespace nivora {
namespace {

// A device that accepts everything and draws nothing, so only the renderer's own work counts.
class NullGpu : public Gpu {
  public:
    std::optional<GpuInfo> info() const override { return GpuInfo{"bench", "null", false, ""}; }
    void setDrawableSize(DrawableSize size) override { size_ = size; }
    Expected<> compile(std::string_view) override { return {}; }
    Expected<PipelineId> makePipeline(const PipelineDesc&) override { return PipelineId{++next_}; }
    Expected<BufferId> makeBuffer(std::size_t) override { return BufferId{++next_}; }
    Expected<TextureId> makeTexture(const TextureDesc&, const std::uint8_t*) override {
        return TextureId{++next_};
    }
    void release(PipelineId) override {}
    void release(BufferId) override {}
    void release(TextureId) override {}
    std::optional<DrawableSize> beginFrame() override { return size_; }
    void submit(const FramePlan& plan, std::function<void(const FrameStatus&)> done) override {
        benchmark::DoNotOptimize(plan.instanceCount);
        done(FrameStatus{});
    }

  private:
    std::uint32_t next_ = 0;
    DrawableSize size_;
};

class BenchGlobe {
  public:
    explicit BenchGlobe(const Dict& settings) {
        test::writeGlobeAssets(dir_.path());
        Screen screen;
        screen.frame = {0, 0, 2560, 1440};
        screen.scale = 1;
        globe_ = GlobeRenderer::make({gpu_, clock_, clock_, dir_.path(), ""}, screen, settings)
                     .value_or(nullptr);
        // Frames are drawn by hand; the still frame of pausing comes first.
        globe_->setPaused(true);
        clock_.advance(1);
    }
    GlobeRenderer& globe() { return *globe_; }
    void frame() {
        clock_.advance(1.0 / 30);
        globe_->draw();
    }

  private:
    test::TempDir dir_;
    VirtualClock clock_;
    NullGpu gpu_;
    std::unique_ptr<GlobeRenderer> globe_;
};

void frames(benchmark::State& state, const Dict& settings) {
    BenchGlobe bench(settings);
    for (int i = 0; i < 300; ++i) bench.frame();  // ten seconds: leaves land, gusts settle
    for (auto _ : state) bench.frame();
    state.counters["instances"] = double(bench.globe().instances().items().size());
}

void FrameBuildDefaultSnow(benchmark::State& state) {
    frames(state, {});
}
BENCHMARK(FrameBuildDefaultSnow)->Name("FrameBuild/default_snow_2560x1440");

void FrameBuildBursts(benchmark::State& state) {
    BenchGlobe bench({});
    bench.globe().shake();
    bench.globe().shake();
    bench.frame();
    for (auto _ : state) {
        if (bench.globe().particles().burst.size() < Particles::maxBursts) {
            state.PauseTiming();
            bench.globe().spawnBurst();
            state.ResumeTiming();
        }
        bench.frame();
    }
    state.counters["instances"] = double(bench.globe().instances().items().size());
}
BENCHMARK(FrameBuildBursts)->Name("FrameBuild/bursts_7000_2560x1440");

void FrameBuildKind(benchmark::State& state, const std::string& kind) {
    frames(state, {{"fall", kind}});
}

// The kinds are listed here, not taken from the catalogue: static initialisation order across
// files is unspecified, so the catalogue may still be empty while benchmarks register.
const bool kindsRegistered = [] {
    for (const char* kind : {"snow", "rain", "leaves", "petals", "glitter", "bubbles", "none"}) {
        benchmark::RegisterBenchmark((std::string("FrameBuild/") + kind + "_2560x1440").c_str(),
                                     FrameBuildKind, std::string(kind));
    }
    return true;
}();

void MaskRebuild(benchmark::State& state) {
    // Four columns of icons along the right edge, as a full desktop has them.
    std::vector<Rect> icons;
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 12; ++row) {
            const double x = 2500 - 110 * col, y = 60 + 110 * row;
            icons.push_back({x - 52, y - 34, 104, 100});
        }
    }
    IconMaskBuilder builder;
    for (auto _ : state) benchmark::DoNotOptimize(builder.build(2560, 1440, icons).bytes.data());
}
BENCHMARK(MaskRebuild)->Name("MaskRebuild/2560x1440")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nivora
