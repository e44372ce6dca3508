// Speed of the pages in WebKitGTK on this machine's display (run under xvfb-run): the full
// redraw of a busy snow overlay, the web globe's frame rate, and what a paused page costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <sstream>

#include "page_driver.hpp"

namespace nivora::test {

namespace {

// CPU seconds used so far by the web processes this program started.
double webProcessSeconds() {
    double total = 0;
    for (const auto& process : webProcesses()) total += process.cpuSeconds;
    return total;
}

// Boxes in rows as the overlay gets them; with a depth when round is not negative, which
// differs from round to round.
std::string boxes(const char* kind, int count, int columns, int round) {
    std::ostringstream out;
    out << "[";
    for (int i = 0; i < count; ++i) {
        int l = 20 + (i % columns) * 110, t = 20 + (i / columns) * 120;
        out << (i ? "," : "") << "{\"id\":\"" << kind << i << "\",\"l\":" << l << ",\"t\":" << t
            << ",\"r\":" << l + 104 << ",\"b\":" << t + 102;
        if (round >= 0) out << ",\"d\":" << (0.3 + ((i + round) % 8) * 0.2 + round * 0.001);
        out << "}";
    }
    return out.str() + "]";
}

// Time from the start of the frame to the end of the overlay's drawing, in the page. The
// change (a page call) runs after the timing frame is asked for, so it is measured in full.
void timeRedraws(benchmark::State& state, const std::function<std::string(int)>& change) {
    PageDriver page(sharedEngine(), true, 1440, 900);
    if (!page.open("app://local/mounds.html")) return state.SkipWithError("no ready");
    page.call("__setMounds(" + boxes("m", 50, 13, -1) + ")");
    page.call("__setAged(" + boxes("a", 200, 13, 0) + ")");
    page.waitIdle();
    page.ask(
        "(window.__bench = (change) => new Promise((done) => { let t0 = 0;"
        " requestAnimationFrame(() => { t0 = performance.now(); });"
        " window.__benchDone = (t) => done(t - t0); change(); }),"
        " window.Nivora.on('draw', () => window.__benchDone && "
        "window.__benchDone(performance.now())),"
        " 0)");
    double fastest = 1e9;
    int round = 0;
    for (auto _ : state) {
        double ms = std::stod(page.ask("window.__bench(() => " + change(++round) + ")"));
        fastest = std::min(fastest, ms);
        state.SetIterationTime(ms / 1000);
    }
    // The machine is shared: the fastest redraw is the one least disturbed by others.
    state.counters["fastest_ms"] = fastest;
}

// 50 mounds and 200 aged boxes drawn again as they are (a dig elsewhere, a resize).
void MoundsFullRedraw(benchmark::State& state) {
    timeRedraws(state, [](int) { return std::string("window.Nivora.invalidate()"); });
}
BENCHMARK(MoundsFullRedraw)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// The same after every aged box changed its depth: everything is painted afresh.
void MoundsRedrawAllChanged(benchmark::State& state) {
    timeRedraws(state, [](int round) { return "__setAged(" + boxes("a", 200, 13, round) + ")"; });
}
BENCHMARK(MoundsRedrawAllChanged)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

// Frames the web globe asks for per second while snow falls, and the web process's CPU and
// memory, with the snow overlay open beside it as in the program.
void WebGlobeFrames(benchmark::State& state) {
    PageDriver overlay(sharedEngine(), true, 1440, 900);
    PageDriver page(sharedEngine(), false, 1440, 900);
    if (!overlay.open("app://local/mounds.html")) return state.SkipWithError("no ready");
    if (!page.open("app://local/winter5.html?scene=christmas"))
        return state.SkipWithError("no ready");
    page.call(R"(__setSettings({"zoom":1.0,"snow":1.8,"fallSpd":1.0,"fx":true,"warp":0.8,)"
              R"("magnify":0.8,"rim":0.8,"chroma":0.8,"refl":0.8}))");
    runFor(2);
    for (auto _ : state) {
        long frames = page.callbacks();
        double cpu = webProcessSeconds();
        runFor(5);
        state.counters["frames_per_s"] = (page.callbacks() - frames) / 5.0;
        state.counters["web_cpu_percent"] = (webProcessSeconds() - cpu) / 5.0 * 100;
    }
    double resident = 0;
    for (const auto& process : webProcesses()) resident += process.residentMegabytes;
    state.counters["web_processes"] = static_cast<double>(webProcesses().size());
    state.counters["web_rss_mb"] = resident;
    state.SetLabel(page.ask("document.body.dataset.engine"));
}
BENCHMARK(WebGlobeFrames)->Iterations(1)->Unit(benchmark::kSecond);

// What a paused page costs, as a share of one core.
void PausedPageCpu(benchmark::State& state) {
    PageDriver page(sharedEngine(), false, 1440, 900);
    if (!page.open("app://local/winter.html")) return state.SkipWithError("no ready");
    page.call("__setWeather('snow')");
    runFor(1);
    page.call("__pause(true)");
    page.sync();
    runFor(1);
    for (auto _ : state) {
        double cpu = webProcessSeconds();
        runFor(5);
        state.counters["web_cpu_percent"] = (webProcessSeconds() - cpu) / 5.0 * 100;
    }
}
BENCHMARK(PausedPageCpu)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

}  // namespace nivora::test
