#include <benchmark/benchmark.h>

#include "settings/number_text.hpp"

// Every page call and menu value goes through this formatter.
static void NumberText(benchmark::State& state) {
    double v = 0.35;
    for (auto _ : state) {
        benchmark::DoNotOptimize(nivora::numberText(v));
        v += 0.001;
    }
}
BENCHMARK(NumberText);
