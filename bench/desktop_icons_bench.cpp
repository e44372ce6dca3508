#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <malloc.h>

#include "desktop/icon_ages.hpp"
#include "desktop/icon_layer.hpp"
#include "platform/headless/memory_defaults.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "platform/linux/gio_file_actions.hpp"
#include "platform/linux/gtk_menu_builder.hpp"
#include "platform/linux/icon_painter.hpp"
#include "support/desktop_doubles.hpp"
#include "support/fake_icon_layer.hpp"
#include "support/fixed_screens.hpp"
#include "support/temp_dir.hpp"

// The desktop icon layer on a busy desktop: the folder listed, the icons laid out and drawn with
// their pictures and names into a 1440 x 900 surface, as at start; then one entry changes.
namespace nivora {
namespace {

namespace fs = std::filesystem;

// Paints every picture it is shown into one image surface, as the layer's window would.
class SurfaceWindows : public IconLayerWindows {
  public:
    SurfaceWindows() : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1440, 900)) {}
    ~SurfaceWindows() override { cairo_surface_destroy(surface_); }

    std::unique_ptr<IconLayerWindow> create(const Screen&) override {
        return std::make_unique<Window>(*this);
    }

  private:
    struct Window : IconLayerWindow {
        explicit Window(SurfaceWindows& windows) : owner(windows) {}
        void show(const LayerPicture& picture) override {
            cairo_t* cr = cairo_create(owner.surface_);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            owner.painter_.paint(cr, picture);
            cairo_destroy(cr);
            cairo_surface_flush(owner.surface_);
        }
        void onInput(std::function<void(const LayerInput&)>) override {}
        // The GTK menu made as the layer's window makes it, short of showing it.
        void popUp(const Menu& menu, std::optional<Point>,
                   std::function<void(const MenuItem&)> chosen) override {
            gtk_widget_destroy(buildGtkMenu(menu, chosen));
        }
        void passToWindowManager() override {}
        void onDrop(std::function<void(const LayerDrop&)>) override {}
        void carry(const std::vector<std::filesystem::path>&) override {}
        void editName(Point, const std::string&, std::size_t,
                      std::function<void(std::optional<std::string>)>) override {}
        SurfaceWindows& owner;
    };
    cairo_surface_t* surface_;
    IconPainter painter_;
};

struct Desk {
    explicit Desk(int entries) {
        fs::create_directories(folder);
        const char* kinds[] = {".pdf", ".txt", ".png", ".odt", ".zip", ".mp3", ".jpg", ""};
        for (int i = 0; i < entries; ++i) {
            const std::string name = "Report " + std::to_string(i) + " final draft" + kinds[i % 8];
            if (i % 8 == 7)
                fs::create_directory(folder / name);
            else
                home.write("Desktop/" + name, "x");
        }
    }
    IconLayer::Ports ports() {
        return {clock,
                screens,
                folders,
                windows,
                files,
                model,
                defaults,
                clipboard,
                transfers,
                progress,
                trash,
                folder,
                home / "places.json"};
    }
    test::TempDir home;
    fs::path folder = home / "Desktop";
    VirtualClock clock;
    test::FixedScreens screens;
    test::FakeFolderWatcher folders;
    SurfaceWindows windows;
    GioFileActions files;
    IconModel model;
    MemoryDefaults defaults;
    test::FakeFileClipboard clipboard;
    test::FakeFileTransfer transfers;
    test::FakeProgressWindows progress;
    test::FakeTrashCan trash;
    // The ages are measured on a worker, run between the timed parts: what the main loop does
    // for them is timed, the measuring and its answer are not.
    void measureAges() {
        worker.runPending();
        clock.runPending();
    }
    VirtualClock worker;
    test::FakeRecentFiles recent;
    IconAges ages{model, clock, worker, recent};
};

// The icon theme lives on a display: run under xvfb-run. The pictures' thumbnail records go to a
// cache of the run's own, never the user's: set before GLib first reads it.
bool display(benchmark::State& state) {
    static const test::TempDir cache;
    setenv("XDG_CACHE_HOME", cache.path().c_str(), 1);
    if (fs::path(g_get_user_cache_dir()) != cache.path()) {
        state.SkipWithError("the user's cache was read before this benchmark");
        return false;
    }
    if (gtk_init_check(nullptr, nullptr)) return true;
    state.SkipWithError("needs a display");
    return false;
}

// Heap in use, in bytes.
double heapInUse() {
    return double(mallinfo2().uordblks);
}

void DesktopIcons(benchmark::State& state) {
    if (!display(state)) return;
    Desk desk(int(state.range(0)));
    for (auto _ : state) {
        const double before = heapInUse();
        auto layer = std::make_unique<IconLayer>(desk.ports());
        layer->start();
        // What the layer, its arrangement, the model and the cached pictures hold.
        state.counters["heap_MB"] = (heapInUse() - before) / 1e6;
        // Writing the places happens a second later, off this path.
        state.PauseTiming();
        layer.reset();
        fs::remove(desk.home / "places.json");
        state.ResumeTiming();
    }
}
BENCHMARK(DesktopIcons)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One entry comes, as the folder watcher reports it: by its name, or (the watch's queue
// overflowed, the folder replaced) with no names, so the folder is listed again.
void oneChange(benchmark::State& state, bool named) {
    if (!display(state)) return;
    Desk desk(int(state.range(0)));
    IconLayer layer(desk.ports());
    layer.start();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        desk.measureAges();
        const std::string name = "A new note " + std::to_string(n++) + ".txt";
        desk.home.write("Desktop/" + name, "x");
        if (named)
            desk.folders.change(std::vector{name});
        else
            desk.folders.change();
        state.ResumeTiming();
        desk.clock.runPending();
    }
}

void DesktopIconsOneChange(benchmark::State& state) {
    oneChange(state, true);
}
BENCHMARK(DesktopIconsOneChange)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond);

void DesktopIconsListedAgain(benchmark::State& state) {
    oneChange(state, false);
}
BENCHMARK(DesktopIconsListedAgain)->Arg(10000)->Unit(benchmark::kMillisecond);

// A right-click on one of many selected icons: the selection's menu with the applications GIO
// lists for the type, made into a GTK menu.
void DesktopMenuOfSelection(benchmark::State& state) {
    if (!display(state)) return;
    Desk desk(int(state.range(0)));
    IconLayer layer(desk.ports());
    layer.start();
    LayerInput all;
    all.kind = LayerInput::Kind::key;
    all.key = LayerKey::selectAll;
    layer.input(all);
    LayerInput click;
    click.kind = LayerInput::Kind::menu;
    click.at = layer.arrangement().icons().front().centre;
    for (auto _ : state) layer.input(click);
}
BENCHMARK(DesktopMenuOfSelection)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nivora
