#include <benchmark/benchmark.h>
#include <webp/decode.h>

#include <filesystem>
#include <string>

#include "base/atomic_file.hpp"
#include "render/plate_still.hpp"
#include "settings/scene_catalogue.hpp"

// A scene picture is decoded whenever the scene changes; it must stay well inside one frame.
static void SceneDecode(benchmark::State& state) {
    const auto& scene = nivora::sceneList[state.range(0)];
    auto bytes = nivora::readFile(std::filesystem::path(NIVORA_BENCH_ASSETS) / "scenes" /
                                  (scene.id + ".webp"));
    if (!bytes) {
        state.SkipWithError("scene picture missing: build nivora_pictures first");
        return;
    }
    const auto* data = reinterpret_cast<const uint8_t*>(bytes->data());
    for (auto _ : state) {
        int width = 0, height = 0;
        uint8_t* pixels = WebPDecodeRGBA(data, bytes->size(), &width, &height);
        benchmark::DoNotOptimize(pixels);
        WebPFree(pixels);
    }
    state.SetLabel(scene.id);
}
BENCHMARK(SceneDecode)->DenseRange(0, 18)->Unit(benchmark::kMillisecond);

// The still a window shows first on a software rasteriser, from the decoded scene picture: on
// the way to the first picture, so every millisecond counts.
static void PlateStill(benchmark::State& state) {
    auto picture = nivora::readPicture(std::filesystem::path(NIVORA_BENCH_ASSETS) / "scenes" /
                                       "christmas.webp");
    if (!picture) {
        state.SkipWithError("scene picture missing: build nivora_pictures first");
        return;
    }
    const nivora::DrawableSize size{int(state.range(0)), int(state.range(0)) * 10 / 16};
    for (auto _ : state) benchmark::DoNotOptimize(nivora::plateStill(*picture, size, 0));
}
BENCHMARK(PlateStill)->Arg(1440)->Unit(benchmark::kMillisecond);
