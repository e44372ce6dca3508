#include <benchmark/benchmark.h>

#include <filesystem>

#include "support/pack_crash_trial.hpp"
#include "support/tidy_desk.hpp"

namespace {

using nivora::test::TidyDesk;

std::vector<std::string> fillDesktop(const TidyDesk& desk, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back("Old file " + std::to_string(i) + ".pdf");
        desk.put(names.back(), "contents of " + names.back());
    }
    return names;
}

// A tidy of a whole desktop on one file system: listing, journal, renames, journal again.
void Pack(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TidyDesk desk;
        auto names = fillDesktop(desk, int(state.range(0)));
        auto engine = desk.tidyEngine();
        state.ResumeTiming();
        if (engine->pack(names).packed != state.range(0)) state.SkipWithError("not all moved");
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(Pack)->Arg(1000)->Unit(benchmark::kMillisecond);

void Undo(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TidyDesk desk;
        auto names = fillDesktop(desk, int(state.range(0)));
        auto engine = desk.tidyEngine();
        engine->pack(names);
        state.ResumeTiming();
        if (engine->undoLast().restored != state.range(0)) state.SkipWithError("not all back");
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(Undo)->Arg(1000)->Unit(benchmark::kMillisecond);

// Not a speed figure: 200 tidies of 500 files killed at random moments, each checked for lost,
// doubled or changed files, a journal out of step with the disk, and a complete undo.
void PackCrash(benchmark::State& state) {
    std::uint64_t seed = 1000;
    int finished = 0, killedEarly = 0, killedMidway = 0;
    for (auto _ : state) {
        auto trial = nivora::test::runPackCrashTrial(500, seed++);
        if (!trial.problem.empty()) {
            state.SkipWithError(("seed " + std::to_string(seed - 1) + ": " + trial.problem).c_str());
            break;
        }
        if (trial.finished) ++finished;
        else if (trial.movedAtKill == 0) ++killedEarly;
        else ++killedMidway;
    }
    state.counters["finished"] = finished;
    state.counters["killed_before_moves"] = killedEarly;
    state.counters["killed_midway"] = killedMidway;
}
BENCHMARK(PackCrash)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
