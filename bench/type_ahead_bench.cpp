#include <benchmark/benchmark.h>

#include "desktop/type_ahead.hpp"

// Typing a name on a desktop of many icons: each key finds the first icon the prefix begins.
namespace nivora {
namespace {

void TypeAheadKey(benchmark::State& state) {
    std::vector<std::string> names;
    for (int i = 0; i < state.range(0); ++i)
        names.push_back("Report " + std::to_string(i) + " final draft.pdf");
    names.push_back("zebra.txt");
    // A name near the end, typed key by key, each within a second of the one before.
    const std::string typed = "Report 1999 final";
    TypeAhead typing;
    double now = 0;
    std::size_t key = 0;
    for (auto _ : state) {
        if (key == typed.size()) {
            key = 0;
            now += 10;  // a pause starts the prefix anew
        }
        benchmark::DoNotOptimize(typing.type(typed.substr(key++, 1), now += 0.1, names, 0));
    }
}
BENCHMARK(TypeAheadKey)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nivora
