// Shake to tidy in the whole program on the virtual display with a compositor: a double-click on
// the bare desktop, the question answered with a click, the old files in the tidy folder with their
// journal and icon, and the toast's "Undo" clicked, read back from the files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "app/snapshot.hpp"
#include "base/atomic_file.hpp"
#include "base/translation.hpp"
#include "desktop/icon_places.hpp"
#include "gui/command.hpp"
#include "gui/program_env.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "support/fixed_screens.hpp"
#include "support/process.hpp"
#include "support/recording_panels.hpp"
#include "support/root_screenshot.hpp"
#include "support/temp_dir.hpp"
#include "tidy/tidy_ui.hpp"

// Last: Xlib's macros clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace nivora {
namespace {

namespace fs = std::filesystem;

// Changed and opened this many days ago.
void age(const fs::path& entry, int days) {
    const auto when = std::chrono::system_clock::now() - std::chrono::hours(24 * days);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(when.time_since_epoch());
    const timespec both[2] = {{seconds.count(), 0}, {seconds.count(), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, entry.c_str(), both, AT_SYMLINK_NOFOLLOW), 0) << entry;
}

struct Shown {
    int x = 0, y = 0, width = 0, height = 0;
};

// The program's shown top-level window of this width (its panels are 520 and 330 wide).
std::optional<Shown> panelOfWidth(int width) {
    Display* x = XOpenDisplay(nullptr);
    if (!x) return std::nullopt;
    // A window may go between listing and asking: the answer is then no window, not an exit.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    std::optional<Shown> found;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; ++i) {
            XWindowAttributes a;
            char* name = nullptr;
            if (!XGetWindowAttributes(x, children[i], &a) || a.map_state != IsViewable ||
                a.width != width || !XFetchName(x, children[i], &name) || !name)
                continue;
            if (std::string(name) == "Nivora") found = Shown{a.x, a.y, a.width, a.height};
            XFree(name);
        }
    }
    if (children) XFree(children);
    XCloseDisplay(x);
    return found;
}

// Clicks a point given in panel points from its bottom left, as the layouts place buttons.
void clickIn(const Shown& panel, double x, double yFromBottom) {
    const std::string px = std::to_string(panel.x + std::lround(x));
    const std::string py = std::to_string(panel.y + panel.height - std::lround(yFromBottom));
    test::Process click("/usr/bin/xdotool", {"mousemove", "--sync", px, py, "click", "1"});
    ASSERT_EQ(click.wait(20), 0);
}

// Whether the screen shows the panel: its dark glass just inside its left edge.
bool showsPanel(const DrawablePixels& shot, const Shown& panel) {
    const std::size_t i =
        4 * (std::size_t(panel.y + panel.height / 2) * shot.width + std::size_t(panel.x + 8));
    return shot.rgba[i] < 70 && shot.rgba[i + 1] < 70 && shot.rgba[i + 2] < 80;
}

// The screen once it shows the panel (checked by the caller), or the last one read.
std::optional<DrawablePixels> screenShowing(const Shown& panel) {
    std::optional<DrawablePixels> shot;
    EXPECT_TRUE(test::waitUntil([&] {
        shot = test::rootScreenshot();
        return shot && showsPanel(*shot, panel);
    }));
    return shot;
}

// Kept for a look by eye.
void keep(const std::optional<DrawablePixels>& shot, const std::string& name) {
    if (auto png = shot ? encodePng(*shot) : fail("no picture"))
        static_cast<void>(writeFileAtomically(fs::path(NIVORA_BINARY_DIR) / name, *png));
}

class Tidy : public ::testing::Test, protected test::ProgramHome {
  protected:
    void SetUp() override {
        compositor.emplace("/usr/bin/xcompmgr", std::vector<std::string>{});
        for (const std::string& name : oldFiles) age(home.write("Desktop/" + name, name), 60);
        fs::create_directories(desktop / "Old letters");
        age(home.write("Desktop/Old letters/to Santa.txt", "Dear Santa"), 60);
        age(desktop / "Old letters", 60);
        oldFiles.push_back("Old letters");
        for (const std::string& name : freshFiles) home.write("Desktop/" + name, name);
        nivora.emplace(test::programPath(), std::vector<std::string>{"--skip-welcome"},
                       env(session));
    }
    void TearDown() override {
        nivora->terminate();
        EXPECT_EQ(nivora->wait(10), 0) << nivora->errorOutput();
    }
    // Double-clicks the bare desktop until the question shows: the first shakes may come before
    // the desktop's first report, and shakes closer than six seconds apart tidy nothing.
    std::optional<Shown> shakeToTidy() {
        std::optional<Shown> question;
        test::waitUntil(
            [&] {
                test::runCommand({"xdotool", "mousemove", "--sync", "1200", "700", "click",
                                  "--repeat", "2", "--delay", "60", "1"});
                test::waitUntil([&] { return bool(question = panelOfWidth(520)); }, 7);
                return bool(question);
            },
            90);
        return question;
    }
    std::string journal() const {
        return readFile(home / ".local/share/Nivora/tidy/packaway_journal.json").value_or("");
    }

    fs::path desktop = home / "Desktop";
    fs::path tidyFolder = desktop / "Nivora";
    std::vector<std::string> oldFiles{"Budget 2025.ods", "Holiday \"plan\".txt", "scan 03.pdf"};
    std::vector<std::string> freshFiles{"today.txt", "draft.odt"};
    std::map<std::string, std::string> session;  // the language's variables
    std::optional<test::Process> compositor, nivora;
};

TEST_F(Tidy, TheQuestionMovesOldFilesAndUndoBringsThemBack) {
    const std::optional<Shown> question = shakeToTidy();
    ASSERT_TRUE(question) << nivora->errorOutput();
    std::optional<DrawablePixels> shot = screenShowing(*question);
    keep(shot, "gui-tidy-question.png");
    clickIn(*question, 386 + 55, 14 + 16);  // "Move them"

    ASSERT_TRUE(test::waitUntil([&] {
        for (const auto& name : oldFiles)
            if (!fs::exists(tidyFolder / name) || fs::exists(desktop / name)) return false;
        return true;
    })) << nivora->errorOutput();
    for (const auto& name : freshFiles) EXPECT_TRUE(fs::exists(desktop / name)) << name;
    for (const auto& name : {"Budget 2025.ods", "scan 03.pdf", "Old letters"})
        EXPECT_NE(journal().find(name), std::string::npos) << name << journal();

    // The toast shows for 8 s: "Undo" is clicked before anything slow.
    std::optional<Shown> toast;
    ASSERT_TRUE(test::waitUntil([&] { return bool(toast = panelOfWidth(330)); }));
    shot = test::rootScreenshot();
    clickIn(*toast, 234 + 40, 11 + 15);  // "Undo"
    EXPECT_TRUE(shot && showsPanel(*shot, *toast));
    keep(shot, "gui-tidy-toast.png");
    // The folder got its icon before the toast. GVfs keeps metadata per home: asked as the
    // program, whose home is the test's.
    const auto icon = test::runCommand(
        {"gio", "info", "--attributes=metadata::custom-icon", tidyFolder.string()}, env());
    EXPECT_NE(icon.output.find("metadata::custom-icon: file://"), std::string::npos)
        << "the tidy folder has no icon of its own: " << icon.output;

    EXPECT_TRUE(test::waitUntil([&] {
        for (const auto& name : oldFiles)
            if (!fs::exists(desktop / name)) return false;
        return true;
    })) << nivora->errorOutput();
    for (const auto& name : oldFiles) {
        if (name == "Old letters") continue;
        EXPECT_EQ(readFile(desktop / name).value_or(""), name) << "contents of " << name;
    }
    EXPECT_EQ(readFile(desktop / "Old letters/to Santa.txt").value_or(""), "Dear Santa");
    for (const auto& name : oldFiles) EXPECT_FALSE(fs::exists(tidyFolder / name)) << name;
}

// The same question in the language of a German session.
class TidyInGerman : public Tidy {
  protected:
    TidyInGerman() { session = {{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "de"}}; }

    // The question the core lays out for these names in German, as the program got it.
    static PanelLayout germanQuestion(const std::vector<std::string>& names) {
        setenv("LC_ALL", "C.UTF-8", 1);
        setenv("LANGUAGE", "de", 1);
        startTranslation(fs::path(NIVORA_BINARY_DIR) / "locale");
        test::TempDir home;
        VirtualClock clock;
        test::FixedScreens screens;
        test::RecordingPanels panels;
        TidyUI ui(panels, clock, screens, test::homePaths(home), {});
        ui.confirmTidy(names, 30, [](TidyAnswer) {});
        PanelLayout layout = *panels.front();
        unsetenv("LANGUAGE");
        unsetenv("LC_ALL");
        startTranslation(fs::path(NIVORA_BINARY_DIR) / "locale");
        return layout;
    }
};

// Where a button's title was drawn: the columns of its light text within the button's row.
std::pair<int, int> titleColumns(const DrawablePixels& shot, const Shown& panel, const Rect& b) {
    int first = shot.width, last = -1;
    for (int y = panel.y + int(b.y) + 8; y < panel.y + int(b.bottom()) - 8; ++y)
        for (int x = panel.x + int(b.x) - 4; x < panel.x + int(b.right()) + 4; ++x) {
            const std::size_t i = 4 * (std::size_t(y) * shot.width + std::size_t(x));
            if (shot.rgba[i] + shot.rgba[i + 1] + shot.rgba[i + 2] > 3 * 185) {
                first = std::min(first, x - panel.x);
                last = std::max(last, x - panel.x);
            }
        }
    return {first, last};
}

TEST_F(TidyInGerman, TheQuestionIsGermanAndItsButtonsHoldTheirTitles) {
    const std::optional<Shown> question = shakeToTidy();
    ASSERT_TRUE(question) << nivora->errorOutput();
    std::optional<DrawablePixels> shot = screenShowing(*question);
    keep(shot, "gui-tidy-question-de.png");
    ASSERT_TRUE(shot);
    std::vector<std::string> names = oldFiles;
    std::sort(names.begin(), names.end());
    const PanelLayout layout = germanQuestion(names);
    EXPECT_EQ(layout.labels.at(0).text, "4 alte Dateien nach „Nivora“ verschieben?");
    // Its German sentences take two lines: the panel drawn is the German one, not the English.
    EXPECT_EQ(question->height, int(layout.frame.height));
    EXPECT_GT(layout.frame.height, 196 + 4 * 18);
    for (const PanelButton& button : layout.buttons) {
        const auto [first, last] = titleColumns(*shot, *question, button.frame);
        EXPECT_LE(first, last) << "no title drawn on " << button.title;
        EXPECT_GE(first, button.frame.x + 6) << button.title;
        EXPECT_LE(last, button.frame.right() - 6) << button.title;
    }
}

}  // namespace
}  // namespace nivora
