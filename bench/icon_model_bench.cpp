/*
 * Times a single icon move on a desktop filled with real files in a temporary folder, while the
 * windows, clipboard and trash are doubles. The layer changes the shared icon model, and two
 * observers on that model derive their results from its icons. The virtual clock is never advanced
 * or run, so work put off to it stays out of the figure.
 */
#include <benchmark/benchmark.h>

#include "desktop/freshness.hpp"
#include "desktop/icon_layer.hpp"
#include "platform/headless/memory_defaults.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "render/icon_layout.hpp"
#include "support/desktop_doubles.hpp"
#include "support/fake_icon_layer.hpp"
#include "support/fixed_screens.hpp"
#include "support/temp_dir.hpp"

// One icon moves on a desktop of many: from the layer's call to the last observer, which here do
// what the globe (its mask, its frosted cover, its side), the menu and the shelves do with it.
namespace nivora {
namespace {

namespace fs = std::filesystem;

void IconModelOneMove(benchmark::State& state) {
    test::TempDir home;
    const fs::path folder = home / "Desktop";
    fs::create_directories(folder);
    for (int i = 0; i < state.range(0); ++i) home.write("Desktop/file " + std::to_string(i), "x");
    VirtualClock clock;
    test::FixedScreens screens;
    test::FakeFolderWatcher folders;
    test::FakeIconLayerWindows windows;
    test::FakeFileActions files;
    IconModel model;
    MemoryDefaults defaults;
    test::FakeFileClipboard clipboard;
    test::FakeFileTransfer transfers;
    test::FakeProgressWindows progress;
    test::FakeTrashCan trash;
    // Declared after everything handed to it, so it is destroyed before them.
    IconLayer layer({clock, screens, folders, windows, files, model, defaults, clipboard, transfers,
                     progress, trash, folder, home / "places.json"});

    IconMaskBuilder masks;
    // Sums the sizes of the observers' results, so that their work has a use.
    std::size_t seen = 0;
    model.observe([&] {
        std::vector<Rect> rects;
        // Widens the frame by 20 on each side, 2 above and 34 below: {100, 100, 64, 64} becomes
        // {80, 98, 104, 100}.
        for (const DesktopIcon& icon : model.icons())
            rects.push_back({icon.frame.x - 20, icon.frame.y - 2, icon.frame.width + 40,
                             icon.frame.height + 36});
        const IconMask& mask = masks.build(1440, 900, rects);
        seen += maskCover(mask, 1440, 900).size() + iconSignature(rects).size();
        seen += std::size_t(bestSide({1440, 900, 1, 0}, rects));
    });
    model.observe([&] {
        seen += freshnessMenu(model.icons()).oldFiles.size();
        seen += ageSeenText(model, std::nullopt, {}).size();
    });
    // Starts only once the files exist and both observers are registered, before timing begins.
    layer.start();

    int n = 0;
    for (auto _ : state) {
        // The side is chosen before n is incremented: file 0 goes to x 1300, file 1 to x 60. Names
        // wrap after file 49, so the desktop needs at least 50 files.
        const Point to{n % 2 ? 60.0 : 1300.0, 500};
        layer.move({{"file " + std::to_string(n++ % 50), to}});
    }
    benchmark::DoNotOptimize(seen);
}
BENCHMARK(IconModelOneMove)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nivora
