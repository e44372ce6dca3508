// The whole program under GNOME's compositor with two monitors of different sizes, reached
// through its Xwayland (scripts/two_monitors.sh): one wallpaper and one icon window per
// monitor, of exactly its size and place, each wallpaper drawing a globe, a Desktop file's icon
// on the primary monitor; a double-click on the second monitor's bare desktop shakes its globe
// only and asks the tidy's question there; the shelves editor over every monitor; another
// program's window made fullscreen on one monitor pauses that monitor's globe while the other's
// keeps snowing.
#include <fcntl.h>
#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.hpp"
#include "gui/command.hpp"
#include "gui/frame_counter.hpp"
#include "gui/program_env.hpp"
#include "support/process.hpp"

// Last: its macros (None, Bool) clash with the names above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace nivora {
namespace {

struct Shown {
    Window id = 0;
    Rect frame;
};

// The monitors as GDK gives them to the program, in the X server's device pixels, the primary
// one first; mirrored monitors, which show one picture, once.
std::vector<Rect> monitors() {
    static const bool ready = [] {
        gdk_set_allowed_backends("x11");
        return gdk_init_check(nullptr, nullptr);
    }();
    std::vector<Rect> found;
    GdkDisplay* display = ready ? gdk_display_get_default() : nullptr;
    for (int i = 0; display && i < gdk_display_get_n_monitors(display); ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display, i);
        GdkRectangle r;
        gdk_monitor_get_geometry(monitor, &r);
        const double scale = gdk_monitor_get_scale_factor(monitor);
        const Rect frame{r.x * scale, r.y * scale, r.width * scale, r.height * scale};
        if (std::find(found.begin(), found.end(), frame) != found.end()) continue;
        found.insert(gdk_monitor_is_primary(monitor) ? found.begin() : found.end(), frame);
    }
    return found;
}

// The program's shown windows of this name, children of the root window.
std::vector<Shown> shownNamed(Display* x, const std::string& wanted) {
    std::vector<Shown> all;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) return {};
    for (unsigned i = 0; i < count; ++i) {
        XWindowAttributes a;
        char* name = nullptr;
        XClassHint hint{};
        if (!XGetWindowAttributes(x, children[i], &a) || a.map_state != IsViewable) continue;
        const bool named = XFetchName(x, children[i], &name) && name && std::string(name) == wanted;
        const bool ours = XGetClassHint(x, children[i], &hint) && hint.res_name &&
                          std::string(hint.res_name) == "nivora";
        if (name) XFree(name);
        if (hint.res_name) XFree(hint.res_name);
        if (hint.res_class) XFree(hint.res_class);
        if (named && ours)
            all.push_back(
                {children[i], {double(a.x), double(a.y), double(a.width), double(a.height)}});
    }
    if (children) XFree(children);
    return all;
}

// Those of exactly these frames, in their order (those with none left out).
std::vector<Shown> windowsNamed(Display* x, const std::string& wanted,
                                const std::vector<Rect>& frames) {
    const std::vector<Shown> all = shownNamed(x, wanted);
    std::vector<Shown> ordered;
    for (const Rect& frame : frames)
        for (const Shown& w : all)
            if (w.frame == frame) ordered.push_back(w);
    return ordered;
}

// The window's pixels as the X server holds them.
std::vector<unsigned long> pixels(Display* x, const Shown& w) {
    XImage* image = XGetImage(x, w.id, 0, 0, unsigned(w.frame.width), unsigned(w.frame.height),
                              AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<unsigned long> all;
    // Every fourth pixel of every fourth row: enough to see a picture and its snow move.
    for (int row = 0; row < image->height; row += 4)
        for (int column = 0; column < image->width; column += 4)
            all.push_back(XGetPixel(image, column, row) & 0xffffff);
    XDestroyImage(image);
    return all;
}

std::size_t colours(std::vector<unsigned long> p) {
    std::sort(p.begin(), p.end());
    return std::size_t(std::unique(p.begin(), p.end()) - p.begin());
}

// The share of the sampled pixels whose brightness moved by more than a fifth between two reads
// of a window: a snowflake come or gone, not the scene's slow drift.
double changed(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b) {
    if (a.empty() || a.size() != b.size()) return 0;
    const auto brightness = [](unsigned long v) {
        return int((v >> 16) & 255) + int((v >> 8) & 255) + int(v & 255);
    };
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += std::abs(brightness(a[i]) - brightness(b[i])) > 150;
    return double(n) / double(a.size());
}

std::string number(double v) {
    return std::to_string(std::lround(v));
}

// Changed and opened this many days ago.
void age(const std::filesystem::path& entry, int days) {
    const auto when = std::chrono::system_clock::now() - std::chrono::hours(24 * days);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch());
    const timespec both[2] = {{seconds.count(), 0}, {seconds.count(), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, entry.c_str(), both, 0), 0) << entry;
}

class TwoMonitors : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("WAYLAND_DISPLAY"), nullptr) << "runs under scripts/two_monitors.sh";
        frames = monitors();
        ASSERT_FALSE(frames.empty());
        // The test bed's own two; other arrangements run the tests that need no second monitor.
        if (!std::getenv("NIVORA_MONITORS")) {
            ASSERT_EQ(frames.size(), 2u);
            ASSERT_NE(frames[0].width, frames[1].width) << "two monitors of different sizes";
        }
        x = XOpenDisplay(nullptr);
        ASSERT_NE(x, nullptr);
        std::filesystem::create_directories(home.home.path() / "Desktop");
        std::ofstream(home.home.path() / "Desktop" / "notes.txt") << "notes\n";
        prepare();
        nivora.emplace(test::programPath(),
                       std::vector<std::string>{"--skip-welcome", "--scene", "christmas"},
                       home.env());
        ASSERT_TRUE(test::waitUntil(
            [&] { return (shown = windowsNamed(x, "Nivora", frames)).size() == frames.size(); },
            60))
            << "no wallpaper of each monitor's size and place: " << nivora->errorOutput();
    }
    void TearDown() override {
        if (nivora) {
            nivora->terminate();
            EXPECT_EQ(nivora->wait(10), 0);
        }
        if (x) XCloseDisplay(x);
    }
    // The home before the program starts.
    virtual void prepare() {}
    // No --sync: it waits for a move, and none comes when the pointer is there already; the
    // server takes the move before the clicks all the same.
    void doubleClick(Point at) {
        const auto run = test::runCommand({"xdotool", "mousemove", number(at.x), number(at.y),
                                           "click", "--repeat", "2", "--delay", "60", "1"});
        EXPECT_EQ(run.status, 0) << run.output;
    }
    void action(const std::string& name) {
        const std::vector<std::string> argv{"gapplication", "action", "io.nivora.Nivora", name};
        // The actions come late in the launch.
        EXPECT_TRUE(test::waitUntil([&] { return test::runCommand(argv).status == 0; }, 30))
            << name;
    }
    // Whether the window's globe draws frames (and how many in a second).
    int framesInASecond(std::size_t monitor) {
        return test::FrameCounter(DisplayString(x), shown[monitor].id).count(1);
    }

    std::vector<Rect> frames;
    Display* x = nullptr;
    test::ProgramHome home;
    std::optional<test::Process> nivora;
    std::vector<Shown> shown;
};

TEST_F(TwoMonitors, EachMonitorHasAWallpaperOfItsSizeDrawingItsGlobe) {
    EXPECT_EQ(windowsNamed(x, "Nivora", frames).size(), frames.size())
        << "one window per monitor, no more";
    for (const Shown& w : shown) {
        SCOPED_TRACE(w.frame.width);
        std::vector<unsigned long> first;
        // A picture, not one colour, and one that snows.
        EXPECT_TRUE(test::waitUntil([&] { return colours(first = pixels(x, w)) > 50; }, 60))
            << colours(first) << " colours";
        EXPECT_TRUE(test::waitUntil([&] { return pixels(x, w) != first; }, 30))
            << "the globe stood still";
    }
}

TEST_F(TwoMonitors, AFileOnTheDesktopShowsOnThePrimaryMonitor) {
    std::vector<Shown> icons;
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return (icons = windowsNamed(x, "Nivora desktop icons", frames)).size() ==
                   frames.size();
        },
        60))
        << "no icon layer of each monitor's size and place";
    EXPECT_TRUE(test::waitUntil([&] { return colours(pixels(x, icons[0])) > 10; }, 60))
        << "no icon on the primary monitor";
    for (std::size_t i = 1; i < icons.size(); ++i)
        EXPECT_EQ(colours(pixels(x, icons[i])), 1u) << "something drawn on another monitor";
}

// The hot keys as GNOME custom shortcuts, offered through Xwayland (on X11 the hot keys
// themselves work).
TEST_F(TwoMonitors, SaysOnceInTheLogWhatXwaylandCannotDoAndOffersTheShortcuts) {
    const auto log = home.home.path() / ".local/share/Nivora/debug.log";
    const auto mentions = [&] {
        std::ifstream in(log);
        int seen = 0;
        for (std::string line; std::getline(in, line);)
            seen += line.find("through Xwayland") != std::string::npos &&
                    line.find("hot keys") != std::string::npos &&
                    line.find("AppIndicator") != std::string::npos;
        return seen;
    };
    ASSERT_TRUE(test::waitUntil([&] { return mentions() > 0; }, 30)) << "not in " << log;
    EXPECT_EQ(mentions(), 1);
    test::CommandResult actions;
    EXPECT_TRUE(test::waitUntil([&] {
        actions = test::runCommand({"gdbus", "call", "--session", "--dest", "io.nivora.Nivora",
                                    "--object-path", "/io/nivora/Nivora", "--method",
                                    "org.gtk.Actions.List"});
        return actions.status == 0;
    }));
    EXPECT_NE(actions.output.find("'set-up-shortcuts'"), std::string::npos) << actions.output;
}

// The shake alone, without the tidy's question over the desktop.
class Shake : public TwoMonitors {
  protected:
    void prepare() override {
        std::filesystem::create_directories(home.home.path() / ".config/Nivora");
        std::ofstream(home.home.path() / ".config/Nivora/defaults.json") << R"({"tidyOn": false})";
    }
};

// A shake's burst of snow moves many more of a globe's pixels than its falling snow does: the
// share of pixels that a flake crossed between reads, on each monitor, while calm and after a
// double-click on the second monitor's bare desktop (no icon lies there). Medians of a dozen
// reads, which a first frame's change or a stray gust does not sway.
TEST_F(Shake, ADoubleClickOnTheSecondMonitorShakesItsGlobeOnly) {
    ASSERT_TRUE(test::waitUntil(
        [&] {
            return std::all_of(shown.begin(), shown.end(),
                               [&](const Shown& w) { return colours(pixels(x, w)) > 50; });
        },
        60))
        << "a globe never showed";
    std::vector<std::vector<unsigned long>> last(shown.size());
    std::vector<std::vector<double>> moved(shown.size());
    const auto read = [&] {
        for (std::size_t i = 0; i < shown.size(); ++i) {
            auto now = pixels(x, shown[i]);
            if (!last[i].empty()) moved[i].push_back(changed(last[i], now));
            last[i] = std::move(now);
        }
    };
    const auto median = [&](std::size_t i) {
        std::vector<double> v = moved[i];
        std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(v.size() / 2), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    const auto dozen = [&] {
        for (auto& m : moved) m.clear();
        return test::waitUntil([&] { return read(), moved[0].size() >= 12; });
    };
    ASSERT_TRUE(dozen());
    const double calm[2] = {median(0), median(1)};
    const auto shaken = [&](std::size_t i, double share) { return share > 2 * calm[i] + 0.001; };
    doubleClick(frames[1].centre());
    ASSERT_TRUE(test::waitUntil(
        [&] { return read(), !moved[1].empty() && shaken(1, moved[1].back()); }, 30))
        << "no burst on the second monitor after calm " << calm[1];
    ASSERT_TRUE(dozen());
    EXPECT_TRUE(shaken(1, median(1))) << "calm " << calm[1] << ", shaken " << median(1);
    EXPECT_FALSE(shaken(0, median(0)))
        << "the first globe shook too: calm " << calm[0] << ", then " << median(0);
}

// The tidy's question after a shake on the second monitor.
class TidyOnTheSecondMonitor : public TwoMonitors {
  protected:
    void prepare() override {
        for (const char* name : {"Budget 2025.ods", "scan 03.pdf"}) {
            const auto file = home.home.path() / "Desktop" / name;
            std::ofstream(file) << name;
            age(file, 60);
        }
    }
};

TEST_F(TidyOnTheSecondMonitor, TheQuestionShowsWhereThePointerIs) {
    // The program's panels are 520 wide; its wallpapers, of the same name, as their monitors.
    std::vector<Shown> question;
    const auto asked = [&] {
        question = shownNamed(x, "Nivora");
        std::erase_if(question, [](const Shown& w) { return w.frame.width != 520; });
        return !question.empty();
    };
    // The first shakes may come before the desktop's first report, and shakes closer than six
    // seconds apart tidy nothing: double-clicks until the question shows.
    EXPECT_TRUE(test::waitUntil(
        [&] {
            doubleClick({frames[1].x + 200, frames[1].bottom() - 200});
            return test::waitUntil(asked, 7);
        },
        90))
        << nivora->errorOutput();
    ASSERT_EQ(question.size(), 1u);
    EXPECT_TRUE(frames[1].contains(question[0].frame.centre()))
        << "the question at " << question[0].frame.x << "," << question[0].frame.y;
}

// Editing the shelves covers every monitor, each with a window of its own of exactly its size
// and place, and Escape ends it on all.
TEST_F(TwoMonitors, TheShelvesEditorCoversEveryMonitor) {
    action("edit-shelves");
    std::vector<Shown> editors;
    EXPECT_TRUE(test::waitUntil(
        [&] {
            return (editors = windowsNamed(x, "Nivora shelf editing", frames)).size() ==
                   frames.size();
        },
        30))
        << editors.size() << " of " << frames.size() << " monitors: " << nivora->errorOutput();
    const auto run = test::runCommand({"xdotool", "key", "Escape"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(test::waitUntil([&] {
        return windowsNamed(x, "Nivora shelf editing", frames).empty();
    })) << "Escape left an editor open";
}

// Which of GDK's backends the covering window is made with.
class CoveredMonitor : public TwoMonitors, public ::testing::WithParamInterface<const char*> {};

// The monitor that is not the primary one is covered.
TEST_P(CoveredMonitor, PausesItsGlobeAndNotTheOther) {
    ASSERT_TRUE(test::waitUntil([&] { return framesInASecond(1) > 0; }, 60))
        << "the second monitor's globe never drew";
    const Point inside = frames[1].centre();
    test::Process cover(NIVORA_FULLSCREEN_WINDOW,
                        {std::to_string(int(inside.x)), std::to_string(int(inside.y))},
                        {{"GDK_BACKEND", GetParam()}});
    EXPECT_TRUE(test::waitUntil([&] { return framesInASecond(1) == 0; }, 60))
        << "the covered monitor's globe kept drawing";
    EXPECT_GT(framesInASecond(0), 0) << "the uncovered monitor's globe paused too";
    cover.terminate();
    EXPECT_TRUE(test::waitUntil([&] { return framesInASecond(1) > 0; }, 60))
        << "the globe did not resume";
}

INSTANTIATE_TEST_SUITE_P(X11, CoveredMonitor, ::testing::Values("x11"));

}  // namespace
}  // namespace nivora
