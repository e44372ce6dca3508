#include <benchmark/benchmark.h>
#include <webp/decode.h>

#include <filesystem>
#include <string>

#include "app/atomic_file.hpp"
#include "app/scene_catalogue.hpp"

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
