/*
 * Times FinderPoller from a request to its report. Scripting, mouse and folder watching are stubs,
 * while the desktop files and the recently-used list are real ones in a temporary directory. The
 * scripted answer and the files on disk take their names from one function, so each reported icon
 * has an entry to look up. Setup, the closing check and the removal of the directory stay outside
 * the timed loop.
 */
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "desktop/finder_poller.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "platform/linux/xbel_recent_files.hpp"

// One poll of a busy desktop: the icon query's answer read, every entry's date looked up, and
// the recently-used list read, as the 30-second cadence and every click do.
namespace nivora {
namespace {

namespace fs = std::filesystem;

class AnsweringDesktop : public DesktopScripting {
  public:
    explicit AnsweringDesktop(int icons) {
        std::vector<Descriptor> positions, names;
        for (int i = 0; i < icons; ++i) {
            // A grid of 28 icons to a row: icon 30 lands in column 2 of row 1, at x 220, y 150.
            positions.push_back(Descriptor::list({Descriptor::integer(40 + 90 * (i % 28)),
                                                  Descriptor::integer(50 + 100 * (i / 28))}));
            names.push_back(Descriptor::text(name(i)));
        }
        // The two lists run in parallel: position i belongs to name i.
        answer_ = Descriptor::list({Descriptor::integer(64), Descriptor::list(std::move(positions)),
                                    Descriptor::list(std::move(names))});
    }
    static std::string name(int i) { return "Report " + std::to_string(i) + " final (2).pdf"; }
    ScriptOutcome run(const ScriptRequest&) override { return {std::nullopt, answer_}; }
    bool isFrontmost() const override { return false; }

  private:
    Descriptor answer_;
};

class NoMouse : public MouseWatch {
    void onLeftButton(std::function<void(const MouseEvent&)>) override {}
};

class NoWatching : public FolderWatcher {
    std::unique_ptr<FolderWatch> watch(const fs::path&, Scheduler&,
                                       std::function<void()>) override {
        return nullptr;
    }
};

// Escapes just what the generated names need, so "final (2).pdf" becomes "final%20%282%29.pdf".
// Slashes must pass through, as whole paths are given.
std::string uriPath(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ')
            out += "%20";
        else if (c == '(')
            out += "%28";
        else if (c == ')')
            out += "%29";
        else
            out += c;
    }
    return out;
}

// A desktop of `icons` files, and a recently-used list of `recent` entries, one in four of
// them desktop files.
fs::path makeHome(int icons, int recent) {
    // mkdtemp writes the chosen name into this array, so it can't be a string literal.
    char pattern[] = "/tmp/nivora-bench-XXXXXX";
    fs::path home = ::mkdtemp(pattern);
    fs::create_directory(home / "Desktop");
    for (int i = 0; i < icons; ++i) std::ofstream(home / "Desktop" / AnsweringDesktop::name(i));
    std::ofstream xbel(home / "recently-used.xbel");
    xbel << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\">\n";
    for (int i = 0; i < recent; ++i) {
        // Entry 8 names desktop file 2. The remainder keeps the index within the files created
        // when recent / 4 exceeds icons, and needs icons above zero. The Documents entries point
        // at files that are never created.
        const fs::path file = i % 4 == 0
                                  ? home / "Desktop" / AnsweringDesktop::name(i / 4 % icons)
                                  : home / "Documents" / ("notes " + std::to_string(i) + ".txt");
        xbel << "  <bookmark href=\"file://" << uriPath(file.string())
             << "\" added=\"2024-01-02T10:00:00.123456Z\" modified=\"2024-03-02T10:00:00.123456Z\" "
                "visited=\"2024-03-05T10:00:00.123456Z\">\n    <info><metadata "
                "owner=\"http://freedesktop.org\"><mime:mime-type type=\"application/pdf\"/>"
                "<bookmark:applications><bookmark:application name=\"Viewer\" exec=\"&apos;viewer "
                "%u&apos;\" modified=\"2024-03-05T10:00:00.123456Z\" count=\"3\"/>"
                "</bookmark:applications></metadata></info>\n  </bookmark>\n";
    }
    xbel << "</xbel>\n";
    return home;
}

void IconReport(benchmark::State& state) {
    const int icons = int(state.range(0));
    const fs::path home = makeHome(icons, 5000);
    VirtualClock clock;
    AnsweringDesktop desktop(icons);
    NoMouse mouse;
    NoWatching folders;
    XbelRecentFiles recent(home / "recently-used.xbel");
    auto poller =
        FinderPoller::make({clock, clock, desktop, mouse, folders, recent, home / "Desktop"});
    std::size_t names = 0;
    // Unqualified, IconReport would mean this benchmark function, not the report type.
    poller->onUpdate = [&](const nivora::IconReport& r) { names = r.names.size(); };
    for (auto _ : state) {
        poller->request(0);
        // Runs what the request scheduled on the virtual clock, inside the timed iteration.
        clock.runPending();
    }
    // names starts at zero, so a poller that never reported fails here too.
    if (names != std::size_t(icons)) state.SkipWithError("the report lacks names");
    fs::remove_all(home);
}
BENCHMARK(IconReport)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nivora
