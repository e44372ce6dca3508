#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <memory>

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
        auto desk = std::make_unique<TidyDesk>();
        auto names = fillDesktop(*desk, int(state.range(0)));
        auto engine = desk->tidyEngine();
        state.ResumeTiming();
        if (engine->pack(names).packed != state.range(0)) state.SkipWithError("not all moved");
        state.PauseTiming();
        engine.reset();
        desk.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(Pack)->Arg(1000)->Unit(benchmark::kMillisecond);

void Undo(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto desk = std::make_unique<TidyDesk>();
        auto names = fillDesktop(*desk, int(state.range(0)));
        auto engine = desk->tidyEngine();
        engine->pack(names);
        state.ResumeTiming();
        if (engine->undoLast().restored != state.range(0)) state.SkipWithError("not all back");
        state.PauseTiming();
        engine.reset();
        desk.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(Undo)->Arg(1000)->Unit(benchmark::kMillisecond);

// Not a speed figure: 200 tidies of 500 files killed at random moments, then their undos killed
// the same way, each checked for lost, doubled or changed files, a journal out of step with the
// disk, and a complete final undo.
void PackCrash(benchmark::State& state) {
    constexpr int files = 500;
    std::uint64_t seed = 1000;
    std::map<std::string, int> where;  // where the kills landed
    for (auto _ : state) {
        auto trial = nivora::test::runPackCrashTrial(files, seed++);
        if (!trial.problem.empty()) {
            state.SkipWithError(
                ("seed " + std::to_string(seed - 1) + ": " + trial.problem).c_str());
            break;
        }
        const int moved = trial.movedAtKill, back = trial.backAtKill;
        ++where[trial.finished  ? "pack_finished"
                : moved == 0    ? "pack_killed_before_moves"
                : moved < files ? "pack_killed_during_moves"
                                : "pack_killed_after_moves"];
        if (moved > 0)
            ++where[back == 0      ? "undo_killed_before_moves"
                    : back < moved ? "undo_killed_during_moves"
                                   : "undo_all_back"];
    }
    for (const auto& [name, count] : where) state.counters[name] = count;
}
BENCHMARK(PackCrash)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
