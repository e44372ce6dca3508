// The globe on llvmpipe: a whole offscreen frame against one full-screen textured pass of the
// same size, and what starting the renderer costs.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <map>

#include "platform/gpu_frame.hpp"
#include "platform/gpu_relay.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "platform/linux/gl_gpu.hpp"
#include "render/globe_renderer.hpp"
#include "render/globe_shaders.hpp"
#include "settings/scene_catalogue.hpp"
#include "support/frost_in_the_glass.hpp"
#include "support/temp_dir.hpp"
#include "support/test_pictures.hpp"

namespace nivora {
namespace {

// Pictures at the sizes the real ones have: a 2560 x 1440 scene, a 1560 x 590 stand.
const std::filesystem::path& assets() {
    static test::TempDir root;
    static bool written = [] {
        test::writeGlobeAssets(root.path());
        std::vector<test::Rgba> rows;
        for (int y = 0; y < 1440; ++y)
            rows.push_back({std::uint8_t(y / 8), std::uint8_t(40 + y / 12), 140, 255});
        test::writeWebPRows(root.path() / scenePicture("christmas").substr(1), 2560, rows);
        for (const auto& stand : stands)
            test::writeWebP(root.path() / standPicture(stand).substr(1), 1560, 590,
                            {110, 70, 30, 255});
        return true;
    }();
    (void)written;
    return root.path();
}

// CPU of the whole process so far, llvmpipe's threads included, in seconds.
double processCpu() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Wall time hides what llvmpipe's threads spend: the process's CPU per iteration is the frame's
// cost to the machine.
void countCpu(benchmark::State& state, double cpuBefore) {
    state.counters["cpu_ms"] = 1000 * (processCpu() - cpuBefore) /
                               double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

std::unique_ptr<GlobeRenderer> makeGlobe(Gpu& gpu, VirtualClock& clock, int w, int h,
                                         Quality quality = Quality::full,
                                         double budget = FrameQuality::pixelBudget) {
    const Rect frame{0, 0, double(w), double(h)};
    GlobeContext context{gpu, clock, clock, assets(), globeShaderSource, quality};
    context.softwarePixels = budget;
    return GlobeRenderer::make(context, Screen{frame, frame, 1}, Dict{}).value_or(nullptr);
}

void frames(benchmark::State& state, Quality quality, double budget = FrameQuality::pixelBudget) {
    GlGpu gpu(*EglContext::surfaceless());
    VirtualClock clock;
    auto globe = makeGlobe(gpu, clock, int(state.range(0)), int(state.range(1)), quality, budget);
    if (!globe) return state.SkipWithError("the renderer could not be built");
    for (int warm = 0; warm < 5; ++warm) clock.advance(1.0 / 30);  // llvmpipe compiles on first use
    gpu.finish();
    const double cpuBefore = processCpu();
    for (auto _ : state) {
        clock.advance(1.0 / 30);  // one timer tick: one frame
        gpu.finish();
    }
    countCpu(state, cpuBefore);
    state.counters["instances"] = double(globe->instances().items().size());
    state.counters["scale"] = globe->drawingScale();
}

// At full resolution.
void GlobeFrame(benchmark::State& state) {
    frames(state, Quality::full);
}
BENCHMARK(GlobeFrame)
    ->Args({1440, 900})
    ->Args({2560, 1440})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// As a software rasteriser draws it: the costly passes at the size its pixel budget gives (half
// each way at 1440 x 900, full size at 640 x 480), then stretched.
void GlobeFrameReduced(benchmark::State& state) {
    frames(state, Quality::adaptive);
}
BENCHMARK(GlobeFrameReduced)
    ->Args({640, 480})
    ->Args({1024, 768})
    ->Args({1440, 900})
    ->Args({2560, 1440})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A second monitor beside a 1440 x 900 main one, drawn no finer than the main one.
void GlobeFrameBesideMain(benchmark::State& state) {
    frames(state, Quality::adaptive,
           pixelBudgetBeside(double(state.range(0) * state.range(1)), 1440.0 * 900,
                             FrameQuality::pixelBudget));
}
BENCHMARK(GlobeFrameBesideMain)->Args({1024, 768})->Unit(benchmark::kMillisecond)->UseRealTime();

// Every step of a frame on its own and waited for: each draw, the copy of a pass's source, its
// clearing and its mipmaps; the milliseconds are summed by the step's name, and the process's CPU
// (llvmpipe's threads included) under the name with " cpu" after it.
class StepTimer : public GpuRelay {
  public:
    explicit StepTimer(GlGpu& gpu) : GpuRelay(gpu), gl_(gpu) {}

    Expected<PipelineId> makePipeline(const PipelineDesc& desc) override {
        auto made = inner_.makePipeline(desc);
        if (made) names_[*made] = desc.fragment;
        return made;
    }
    void submit(const FramePlan& plan, std::function<void(const FrameStatus&)> done) override {
        if (!plan.present) return inner_.submit(plan, std::move(done));
        for (std::size_t p = 0; p < plan.passCount; ++p) {
            const Pass& pass = plan.passes[p];
            Pass start = pass;
            start.drawCount = 0;
            start.mipmaps = false;
            if (pass.source != TextureId::none || pass.load == LoadAction::clear)
                run(plan, start, pass.source != TextureId::none ? "copy" : "clear");
            for (std::size_t d = 0; d < pass.drawCount; ++d) {
                Pass one = start;
                one.source = TextureId::none;
                one.load = LoadAction::dontCare;
                one.add(pass.draws[d]);
                run(plan, one, names_[pass.draws[d].pipeline]);
            }
            if (pass.mipmaps) {
                Pass chain = start;
                chain.source = TextureId::none;
                chain.load = LoadAction::dontCare;
                chain.mipmaps = true;
                run(plan, chain, "mipmaps");
            }
        }
        if (done) done({});
    }
    const std::map<std::string, double>& seconds() const { return seconds_; }

  private:
    void run(const FramePlan& plan, const Pass& pass, const std::string& name) {
        FramePlan one = plan;
        one.passCount = 0;
        one.addPass() = pass;
        const auto began = std::chrono::steady_clock::now();
        const double cpuBefore = processCpu();
        inner_.submit(one, {});
        gl_.finish();
        seconds_[name] +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        seconds_[name + " cpu"] += processCpu() - cpuBefore;
    }

    GlGpu& gl_;
    std::map<PipelineId, std::string> names_;
    std::map<std::string, double> seconds_;
};

// Where a frame's time goes: milliseconds a frame of each step, at full resolution (0) or as a
// software rasteriser draws it (1); without icons, or with five down the left (1) as on a desktop,
// which shows the frosted patch; with that patch drawn on its own (0) or, as before, by every
// pixel of the glass (1).
void GlobeFrameSteps(benchmark::State& state) {
    GlGpu gpu(*EglContext::surfaceless());
    StepTimer steps(gpu);
    test::FrostInTheGlass inTheGlass(steps);
    Gpu& device = state.range(4) ? static_cast<Gpu&>(inTheGlass) : steps;
    VirtualClock clock;
    auto globe = makeGlobe(device, clock, int(state.range(0)), int(state.range(1)),
                           state.range(2) ? Quality::adaptive : Quality::full);
    if (!globe) return state.SkipWithError("the renderer could not be built");
    if (state.range(3)) {
        std::vector<Rect> icons;
        for (double top = 20; top < 560; top += 110) icons.push_back({20, top, 84, 100});
        globe->setIcons(icons);
    }
    for (int warm = 0; warm < 5; ++warm) clock.advance(1.0 / 30);
    const std::map<std::string, double> warmed = steps.seconds();
    for (auto _ : state) clock.advance(1.0 / 30);
    for (const auto& [name, seconds] : steps.seconds()) {
        const double before = warmed.count(name) ? warmed.at(name) : 0;
        state.counters[name] = 1000 * (seconds - before) / double(state.iterations());
    }
}
BENCHMARK(GlobeFrameSteps)
    ->Args({1440, 900, 0, 0, 0})
    ->Args({1440, 900, 1, 0, 0})
    ->Args({1440, 900, 1, 1, 0})
    ->Args({1440, 900, 1, 1, 1})
    ->Args({1024, 768, 1, 0, 0})
    ->Args({3840, 2160, 1, 1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The unit of comparison: the scene picture drawn once over the whole target.
void TexturedPass(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    GlGpu gpu(*EglContext::surfaceless());
    if (!gpu.compile(globeShaderSource)) return state.SkipWithError("the programs do not compile");
    PipelineId plate = *gpu.makePipeline(globePipeline("full_vs", "plate_fs", Blend::none));
    std::vector<std::uint8_t> bytes(2560 * 1440 * 4, 180);
    TextureId picture =
        *gpu.makeTexture({PixelFormat::rgba8, 2560, 1440, false, false}, bytes.data());
    gpu.setDrawableSize({w, h});
    FramePlan plan;
    plan.present = true;
    Pass& pass = plan.addPass();
    Draw d;
    d.pipeline = plate;
    d.uniforms = {fragmentSlot, PlateU{{float(w), float(h)}, {2560, 1440}, 0, 0}};
    d.textures = {picture};
    pass.add(d);
    auto once = [&] {
        gpu.beginFrame();
        gpu.submit(plan, {});
        gpu.finish();
    };
    for (int warm = 0; warm < 3; ++warm) once();
    const double cpuBefore = processCpu();
    for (auto _ : state) once();
    countCpu(state, cpuBefore);
}
BENCHMARK(TexturedPass)
    ->Args({640, 480})
    ->Args({1440, 900})
    ->Args({2560, 1440})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Compiling the source and linking the seven programs on a fresh context.
void ShaderCompile(benchmark::State& state) {
    const char* pairs[][2] = {{"full_vs", "plate_fs"},   {"sprite_vs", "sprite_fs"},
                              {"sprite_vs", "spark_fs"}, {"sprite_vs", "ring_fs"},
                              {"sprite_vs", "fg_fs"},    {"full_vs", "nearcomp_fs"},
                              {"full_vs", "glass_fs"}};
    for (auto _ : state) {
        state.PauseTiming();
        auto gpu = std::make_unique<GlGpu>(*EglContext::surfaceless());
        state.ResumeTiming();
        (void)gpu->compile(globeShaderSource);
        for (auto& [vertex, fragment] : pairs)
            (void)gpu->makePipeline(globePipeline(vertex, fragment, Blend::none));
        state.PauseTiming();
        gpu.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(ShaderCompile)->Unit(benchmark::kMillisecond)->Iterations(5);

// From nothing to the first finished frame: programs, pictures, and llvmpipe's compilation of
// each program on its first draw.
void GlobeStart(benchmark::State& state) {
    assets();
    for (auto _ : state) {
        GlGpu gpu(*EglContext::surfaceless());
        VirtualClock clock;
        auto globe = makeGlobe(gpu, clock, 1440, 900);
        if (!globe) return state.SkipWithError("the renderer could not be built");
        clock.advance(1.0 / 30);
        gpu.finish();
    }
}
BENCHMARK(GlobeStart)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
}  // namespace nivora
