#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <filesystem>

#include "menu/globe_sections.hpp"
#include "menu/menu_items.hpp"
#include "menu/preference_pages.hpp"
#include "menu/status_menu.hpp"
#include "platform/linux/gtk_preferences_window.hpp"
#include "settings/setting_table.hpp"

// The preferences window opened on the display with every page of the menu and the nineteen
// scene thumbnails, until its first frame is drawn. Closing drops the thumbnails, so that each
// opening decodes them again.
namespace nivora {
namespace {

GtkWindow* findWindow(const char* title) {
    GtkWindow* found = nullptr;
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next)
        if (g_strcmp0(gtk_window_get_title(GTK_WINDOW(w->data)), title) == 0)
            found = GTK_WINDOW(w->data);
    g_list_free(windows);
    return found;
}

// Runs the main loop until the window has drawn itself.
void waitForFrame(GtkWindow* window) {
    bool drawn = false;
    const gulong handler = g_signal_connect_after(
        window, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return FALSE;
        }),
        &drawn);
    while (!drawn) g_main_context_iteration(nullptr, TRUE);
    g_signal_handler_disconnect(window, handler);
}

void drain() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

struct Pages {
    Pages() {
        const std::filesystem::path web =
            std::filesystem::path(NIVORA_BENCH_ASSETS).parent_path().parent_path();
        const MenuState menu{.gs = gs, .available = [](const std::string&) { return true; }};
        Menu items = globeMenu(menu);
        items.push_back(menu::submenu("Look", menu::lookItems("globe")));
        pages = preferencePages(items, {web, "christmas"});
    }
    Dict gs = defaultSettings();
    PreferencePages pages;
};

constexpr const char* kTitle = "Nivora Preferences";

// The first opening in a run: every widget made, the thumbnails decoded.
void PreferencesFirstOpen(benchmark::State& state) {
    if (!gtk_init_check(nullptr, nullptr)) {
        state.SkipWithError("needs a display");
        return;
    }
    const Pages made;
    for (auto _ : state) {
        auto window = std::make_unique<GtkPreferencesWindow>();
        window->show(made.pages, [](const MenuItem&) {});
        waitForFrame(findWindow(kTitle));
        state.PauseTiming();
        window.reset();
        drain();
        state.ResumeTiming();
    }
}
BENCHMARK(PreferencesFirstOpen)->Unit(benchmark::kMillisecond);

// Closed and opened again: the widgets stay, the thumbnails are decoded anew.
void PreferencesOpenAgain(benchmark::State& state) {
    if (!gtk_init_check(nullptr, nullptr)) {
        state.SkipWithError("needs a display");
        return;
    }
    const Pages made;
    GtkPreferencesWindow window;
    window.show(made.pages, [](const MenuItem&) {});
    GtkWindow* shown = findWindow(kTitle);
    waitForFrame(shown);
    for (auto _ : state) {
        state.PauseTiming();
        gtk_window_close(shown);
        drain();
        state.ResumeTiming();
        window.show(made.pages, [](const MenuItem&) {});
        waitForFrame(shown);
    }
}
BENCHMARK(PreferencesOpenAgain)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nivora
