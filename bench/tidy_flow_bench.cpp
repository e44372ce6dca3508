// From "Move them" to the toast, on the real main loop, queues and file icons: the folder made
// and its place read, the flight's icons rendered and sent, the 0.2 s the flight is given, the
// move of every file and the toast.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>

#include <memory>

#include "platform/headless/memory_defaults.hpp"
#include "platform/linux/glib_main_loop.hpp"
#include "platform/linux/linux_workspace.hpp"
#include "platform/linux/worker_queue.hpp"
#include "support/desktop_icons.hpp"
#include "support/fixed_screens.hpp"
#include "support/recording_panels.hpp"
#include "support/temp_dir.hpp"
#include "tidy/tidy_flow.hpp"

namespace {

using namespace nivora;

// A desktop of old files on one screen, the flow around it, the question showing.
struct Stage {
    explicit Stage(int files) {
        const timespec old[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};  // September 2001
        std::vector<DesktopIcon> shown;
        for (int i = 0; i < files; ++i) {
            const std::string name = "Old file " + std::to_string(i) + (i % 2 ? ".pdf" : ".txt");
            ::utimensat(AT_FDCWD, home.write("Desktop/" + name, name).c_str(), old, 0);
            shown.push_back(test::iconAt(name, {60.0 + 100 * (i % 14), 60.0 + 100 * (i / 14 % 8)},
                                         9000, paths.desktop));
        }
        // Where the icon layer puts the new folder, known at once as it would be.
        shown.push_back(test::iconAt("Nivora", {1372, 88}, 0, paths.desktop));
        icons.publish(std::move(shown), 64);
        TidyFlow::Hooks hooks;
        hooks.overlays = [this] {
            return std::vector<FlightOverlay>{
                {screens.list().front().frame,
                 [this](const std::string& script) { flightBytes += script.size(); }}};
        };
        flow = std::make_unique<TidyFlow>(
            TidyFlow::Ports{settings, icons, defaults, loop, queues, workspace, paths, ui},
            std::move(hooks));
        flow->tidyOldFiles(true);
    }
    // Runs the main loop until the toast tells the move.
    void untilToast() {
        while (panels.frontText().find("moved to Nivora") == std::string::npos)
            g_main_context_iteration(nullptr, TRUE);
    }

    test::TempDir home;
    Paths paths = test::homePaths(home);
    GlibMainLoop loop;
    WorkerQueueFactory queues;
    test::FixedScreens screens;
    MemoryDefaults defaults;
    LinuxWorkspace workspace{home / "icons"};
    test::RecordingPanels panels;
    Dict settings;
    IconModel icons;
    TidyUI ui{panels, loop, screens, paths, {}};
    std::unique_ptr<TidyFlow> flow;
    std::size_t flightBytes = 0;
};

void AnswerToToast(benchmark::State& state) {
    std::size_t flightBytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto stage = std::make_unique<Stage>(int(state.range(0)));
        state.ResumeTiming();
        stage->panels.press("Move them");
        stage->untilToast();
        state.PauseTiming();
        flightBytes = stage->flightBytes;
        stage.reset();
        state.ResumeTiming();
    }
    state.counters["flight_kB"] = double(flightBytes) / 1024;
}
BENCHMARK(AnswerToToast)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
