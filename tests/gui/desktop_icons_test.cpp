// The desktop icon layer in the whole program, on the virtual display with a compositor, with no
// window manager and under Openbox: driven with xdotool, read back through the places file the
// layer keeps and the files the default application writes.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "app/snapshot.hpp"
#include "base/atomic_file.hpp"
#include "desktop/clipboard_formats.hpp"
#include "desktop/icon_grid.hpp"
#include "desktop/icon_places.hpp"
#include "gui/program_env.hpp"
#include "support/process.hpp"
#include "support/root_screenshot.hpp"

// Last: Xlib's macros clash with names in the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace nivora {
namespace {

namespace fs = std::filesystem;

// The virtual display's one screen lies at the X origin, where the files measure places from.
constexpr Point kMainScreen{0, 0};

bool eventually(const std::function<bool()>& condition, double seconds = 20) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return condition();
}

void xdotool(const std::vector<std::string>& args) {
    test::Process run("/usr/bin/xdotool", args);
    ASSERT_EQ(run.wait(20), 0) << run.errorOutput();
}

std::string number(double v) {
    return std::to_string(std::lround(v));
}

// Whether a window of this name lies in the tree under w.
bool holds(Display* x, Window w, const std::string& name) {
    char* own = nullptr;
    if (XFetchName(x, w, &own) && own) {
        const bool same = name == own;
        XFree(own);
        if (same) return true;
    }
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, w, &root, &parent, &children, &count)) return false;
    bool found = false;
    for (unsigned i = 0; i < count && !found; ++i) found = holds(x, children[i], name);
    if (children) XFree(children);
    return found;
}

// Other windows of the program (the tray's, the panels') may exist unmapped above the desktop.
bool shown(Display* x, Window w) {
    XWindowAttributes attributes;
    return XGetWindowAttributes(x, w, &attributes) && attributes.map_state == IsViewable;
}

// The place among the screen's shown top-level windows (0 lowest) of the one holding a window of
// this name; -1 when there is none.
int stackPlace(const std::string& name) {
    Display* x = XOpenDisplay(nullptr);
    // A window may go between listing and asking: the answer is then no window.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    if (!x) return -1;
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    int place = -1;
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count))
        for (unsigned i = 0; i < count; ++i)
            if (shown(x, children[i]) && holds(x, children[i], name)) place = int(i);
    if (children) XFree(children);
    XCloseDisplay(x);
    return place;
}

class DesktopIcons : public ::testing::TestWithParam<std::string>, protected test::ProgramHome {
  protected:
    void SetUp() override {
        compositor.emplace("/usr/bin/xcompmgr", std::vector<std::string>{});
        if (GetParam() == "openbox") {
            if (!fs::exists("/usr/bin/openbox")) GTEST_SKIP() << "openbox is not installed";
            windowManager.emplace("/usr/bin/openbox", std::vector<std::string>{}, env());
        }
        fs::create_directories(desktop / "Holiday photos");
        for (const char* name :
             {"Budget 2027.ods", "Letter to Santa.odt", "notes.txt", "Gingerbread recipe.pdf",
              "Jingle.mp3", "Old projects.zip", "snowman.png", "backup.sh", "Slides.odp",
              "Sledging.mp4", "A very long name that needs two lines to be read in full.txt"})
            home.write("Desktop/" + std::string(name), "x");
    }
    void TearDown() override {
        if (nivora) stop();
    }
    void start() {
        nivora.emplace(test::programPath(), std::vector<std::string>{"--skip-welcome"}, env());
    }
    void stop() {
        nivora->terminate();
        EXPECT_EQ(nivora->wait(10), 0) << nivora->errorOutput();
        nivora.reset();
    }
    IconPlaces places() const { return loadIconPlaces(placesFile, kMainScreen); }
    // Waits until the layer shows this entry, and answers where.
    Point placeOf(const std::string& name) {
        Point at{NAN, NAN};
        eventually([&] {
            auto now = places();
            if (!now.count(name)) return false;
            at = now.at(name);
            return true;
        });
        return at;
    }

    fs::path desktop = home / "Desktop";
    fs::path placesFile = home / ".local/share/Nivora/icon-places.json";
    std::optional<test::Process> compositor, windowManager, nivora;
};

TEST_P(DesktopIcons, FilesOnTheDesktopAppearAndNewOnesFollow) {
    start();
    EXPECT_TRUE(eventually([&] { return places().size() == 12; })) << nivora->errorOutput();
    // Kept for a look by eye once the globe is drawn behind the icons.
    std::optional<DrawablePixels> shot;
    eventually([&] {
        shot = test::rootScreenshot();
        std::size_t lit = 0;
        for (std::size_t i = 0; shot && i < shot->rgba.size(); i += 4)
            lit += shot->rgba[i + 2] > 40;
        return shot && lit > shot->rgba.size() / 8;
    });
    if (auto png = shot ? encodePng(*shot) : fail("no picture"))
        static_cast<void>(writeFileAtomically(
            fs::path(NIVORA_BINARY_DIR) / ("gui-desktop-icons-" + GetParam() + ".png"), *png));
    home.write("Desktop/arrived while running.txt", "x");
    EXPECT_TRUE(std::isfinite(placeOf("arrived while running.txt").x));
    fs::remove(desktop / "Jingle.mp3");
    EXPECT_TRUE(eventually([&] { return !places().count("Jingle.mp3"); }));
}

TEST_P(DesktopIcons, DoubleClickOpensWithTheDefaultApplication) {
    // A launcher of the test home is the default for plain text; it writes a marker file.
    const fs::path marker = home / "opened";
    const fs::path mark =
        home.write("bin/mark", "#!/bin/sh\necho \"$1\" > " + marker.string() + "\n");
    fs::permissions(mark, fs::perms::owner_all);
    home.write(".local/share/applications/marker.desktop",
               "[Desktop Entry]\nType=Application\nName=Marker\nMimeType=text/plain;\nExec=" +
                   mark.string() + " %f\n");
    home.write(".config/mimeapps.list", "[Default Applications]\ntext/plain=marker.desktop\n");
    start();
    const Point at = placeOf("notes.txt");
    ASSERT_TRUE(std::isfinite(at.x));
    xdotool({"mousemove", "--sync", number(at.x), number(at.y), "click", "--repeat", "2", "--delay",
             "60", "1"});
    ASSERT_TRUE(eventually([&] { return fs::exists(marker); })) << nivora->errorOutput();
    EXPECT_TRUE(
        eventually([&] { return test::readAll(marker).find("notes.txt") != std::string::npos; }));
}

TEST_P(DesktopIcons, ADragMovesTheIconAndThePlaceSurvivesARestart) {
    start();
    const Point from = placeOf("Budget 2027.ods");
    ASSERT_TRUE(std::isfinite(from.x));
    const Point to{from.x + 420, from.y + 230};
    xdotool({"mousemove", "--sync", number(from.x), number(from.y), "mousedown", "1"});
    for (int step = 1; step <= 6; ++step)
        xdotool({"mousemove", "--sync", number(from.x + (to.x - from.x) * step / 6),
                 number(from.y + (to.y - from.y) * step / 6)});
    xdotool({"mouseup", "1"});
    Point moved;
    ASSERT_TRUE(eventually([&] {
        moved = places().at("Budget 2027.ods");
        return std::abs(moved.x - to.x) < 60 && std::abs(moved.y - to.y) < 60;
    })) << "from "
        << from.x << "," << from.y << " now " << moved.x << "," << moved.y;
    stop();
    start();
    home.write("Desktop/later.txt", "x");
    ASSERT_TRUE(std::isfinite(placeOf("later.txt").x));
    EXPECT_EQ(places().at("Budget 2027.ods"), moved);
    EXPECT_NE(places().at("later.txt"), moved);
}

TEST_P(DesktopIcons, OrdinaryWindowsStayAboveTheDesktopWhenItIsClicked) {
    start();
    const Point icon = placeOf("notes.txt");
    ASSERT_TRUE(std::isfinite(icon.x));
    test::Process other("/usr/bin/xmessage",
                        {"-geometry", "+0+0", "-name", "ordinary", "an ordinary window"});
    auto inOrder = [] {
        const int ordinary = stackPlace("ordinary");
        const int icons = stackPlace("Nivora desktop icons");
        const int wallpaper = stackPlace("Nivora");
        return wallpaper >= 0 && icons > wallpaper && ordinary > icons;
    };
    // The launch settles the stack after the first frame shows.
    ASSERT_TRUE(eventually(inOrder)) << "the desktop's windows never settled below the other";
    // Clicks on an icon and on the empty desktop.
    xdotool({"mousemove", "--sync", number(icon.x), number(icon.y), "click", "1"});
    xdotool({"mousemove", "--sync", "900", "600", "click", "1"});
    EXPECT_TRUE(inOrder());
}

// Another desktop's opaque window (a colour of its own, pure magenta) below Nivora's: the globe
// and the icons show above it.
TEST_P(DesktopIcons, TheGlobeAndIconsShowAboveAnotherDesktop) {
    auto magenta = [](const DrawablePixels& shot, std::size_t i) {
        return shot.rgba[i] > 240 && shot.rgba[i + 1] < 15 && shot.rgba[i + 2] > 240;
    };
    // How much of the screen the other desktop shows on.
    auto otherShare = [&] {
        auto shot = test::rootScreenshot();
        if (!shot) return 1.0;
        std::size_t count = 0;
        for (std::size_t i = 0; i < shot->rgba.size(); i += 4) count += magenta(*shot, i);
        return double(count) / double(shot->rgba.size() / 4);
    };
    test::Process other(NIVORA_OTHER_DESKTOP, {});
    ASSERT_TRUE(eventually([&] { return otherShare() > 0.5; }, 60))
        << "the other desktop never showed";
    start();
    const Point icon = placeOf("notes.txt");
    ASSERT_TRUE(std::isfinite(icon.x));
    double share = 1;
    bool iconShown = false;
    EXPECT_TRUE(eventually(
        [&] {
            share = otherShare();
            auto shot = test::rootScreenshot();
            if (!shot) return false;
            const std::size_t at = (std::size_t(std::lround(icon.y)) * std::size_t(shot->width) +
                                    std::size_t(icon.x)) *
                                   4;
            iconShown = !magenta(*shot, at);
            return share < 0.01 && iconShown;
        },
        60))
        << "the other desktop still shows on " << share * 100 << "% of the screen, "
        << (iconShown ? "not " : "") << "at the icon";
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, DesktopIcons, ::testing::Values("none", "openbox"));

// Drags between programs and the launch question, where users have them: under a window manager.
class DesktopIconsWithOthers : public DesktopIcons {
  protected:
    // A press at `from`, the pointer in steps to `to`, a release.
    static void drag(Point from, Point to) {
        xdotool({"mousemove", "--sync", number(from.x), number(from.y), "mousedown", "1"});
        for (int step = 1; step <= 8; ++step)
            xdotool({"mousemove", "--sync", number(from.x + (to.x - from.x) * step / 8),
                     number(from.y + (to.y - from.y) * step / 8)});
        xdotool({"mouseup", "1"});
    }
};

TEST_P(DesktopIconsWithOthers, AFileDraggedFromAnotherProgramIsCopiedWhereItIsDropped) {
    const fs::path postcard = home.write("Documents/postcard.txt", "greetings");
    start();
    ASSERT_TRUE(std::isfinite(placeOf("notes.txt").x));
    test::Process source(NIVORA_URI_DRAG_WINDOW, {postcard.string(), "1100", "600"}, env());
    xdotool({"search", "--sync", "--name", "uri drag source", "mousemove", "--window", "%1", "80",
             "60"});
    const Point to{700, 420};
    xdotool({"mousedown", "1"});
    for (int step = 1; step <= 8; ++step)
        xdotool({"mousemove_relative", "--sync", "--", "-50", "-25"});
    xdotool({"mousemove", "--sync", number(to.x), number(to.y)});
    xdotool({"mouseup", "1"});
    ASSERT_TRUE(eventually([&] { return fs::exists(desktop / "postcard.txt"); }))
        << nivora->errorOutput();
    EXPECT_EQ(test::readAll(desktop / "postcard.txt"), "greetings");
    EXPECT_TRUE(fs::exists(postcard));  // the source offered a copy only
    const Point at = placeOf("postcard.txt");
    EXPECT_LT(std::abs(at.x - to.x), kCellWidth) << at.x << "," << at.y;
    EXPECT_LT(std::abs(at.y - to.y), kCellHeight) << at.x << "," << at.y;
}

TEST_P(DesktopIconsWithOthers, AnIconDraggedOutGivesItsFileToTheOtherProgram) {
    const fs::path received = home / "received";
    start();
    const Point icon = placeOf("notes.txt");
    ASSERT_TRUE(std::isfinite(icon.x));
    test::Process other(NIVORA_URI_DRAG_WINDOW,
                        {(home / "unused").string(), "1100", "600", received.string()}, env());
    xdotool({"search", "--sync", "--name", "uri drag source"});
    ASSERT_TRUE(eventually([] { return stackPlace("uri drag source") >= 0; }));
    drag(icon, {1180, 660});
    ASSERT_TRUE(eventually([&] { return fs::exists(received); })) << nivora->errorOutput();
    EXPECT_EQ(test::readAll(received), "file://" + (desktop / "notes.txt").string());
    // The other program took a copy: the file stays, and so does its icon.
    EXPECT_TRUE(fs::exists(desktop / "notes.txt"));
    EXPECT_TRUE(eventually([&] { return places().count("notes.txt") == 1; }));
}

TEST_P(DesktopIconsWithOthers, AnIconDraggedOntoAFolderIconMovesIntoIt) {
    start();
    const Point file = placeOf("notes.txt"), folder = placeOf("Holiday photos");
    ASSERT_TRUE(std::isfinite(file.x) && std::isfinite(folder.x));
    drag(file, folder);
    EXPECT_TRUE(eventually([&] { return fs::exists(desktop / "Holiday photos/notes.txt"); }))
        << nivora->errorOutput();
    EXPECT_FALSE(fs::exists(desktop / "notes.txt"));
    EXPECT_TRUE(eventually([&] { return !places().count("notes.txt"); }));
}

TEST_P(DesktopIconsWithOthers, AnUntrustedLauncherAsksAndRunsOnlyOnceTrusted) {
    const fs::path marker = home / "launched";
    const fs::path launcher =
        home.write("Desktop/invoice.pdf.desktop",
                   "[Desktop Entry]\nType=Application\nName=Invoice\nIcon=x-office-document\n"
                   "Exec=touch " +
                       marker.string() + "\n");
    start();
    const Point at = placeOf("invoice.pdf.desktop");
    ASSERT_TRUE(std::isfinite(at.x));
    xdotool({"mousemove", "--sync", number(at.x), number(at.y), "click", "--repeat", "2", "--delay",
             "60", "1"});
    ASSERT_TRUE(eventually([] { return stackPlace("Untrusted Launcher") >= 0; }))
        << "no question shown; " << nivora->errorOutput();
    EXPECT_FALSE(fs::exists(marker)) << "the launcher ran before the user said so";
    xdotool({"search", "--name", "Untrusted Launcher", "windowactivate", "--sync", "%1"});
    xdotool({"key", "--clearmodifiers", "alt+t"});
    EXPECT_TRUE(eventually([&] { return fs::exists(marker); })) << nivora->errorOutput();
    EXPECT_TRUE((fs::status(launcher).permissions() & fs::perms::owner_exec) != fs::perms::none);
}

TEST_P(DesktopIconsWithOthers, TheTrashIconTakesAnIconDroppedOnItAndOpensTheTrash) {
    home.write(".config/Nivora/defaults.json", R"({"globeSettings": {"desktopTrash": true}})");
    // The file manager of the test home: it writes down what it was asked to open.
    const fs::path marker = home / "opened";
    const fs::path mark =
        home.write("bin/mark", "#!/bin/sh\necho \"$1\" > " + marker.string() + "\n");
    fs::permissions(mark, fs::perms::owner_all);
    home.write(".local/share/applications/files.desktop",
               "[Desktop Entry]\nType=Application\nName=Files\nMimeType=inode/directory;\nExec=" +
                   mark.string() + " %u\n");
    home.write(".config/mimeapps.list", "[Default Applications]\ninode/directory=files.desktop\n");
    start();
    const Point trash = placeOf("trash:///"), file = placeOf("notes.txt");
    ASSERT_TRUE(std::isfinite(trash.x) && std::isfinite(file.x)) << nivora->errorOutput();
    drag(file, trash);
    ASSERT_TRUE(eventually([&] { return fs::exists(home / ".local/share/Trash/files/notes.txt"); }))
        << nivora->errorOutput();
    EXPECT_FALSE(fs::exists(desktop / "notes.txt"));
    // The trashing's undo, as for any other.
    xdotool({"key", "ctrl+z"});
    EXPECT_TRUE(eventually([&] { return fs::exists(desktop / "notes.txt"); }))
        << nivora->errorOutput();
    xdotool({"mousemove", "--sync", number(trash.x), number(trash.y), "click", "--repeat", "2",
             "--delay", "60", "1"});
    ASSERT_TRUE(eventually([&] { return fs::exists(marker); })) << nivora->errorOutput();
    EXPECT_TRUE(eventually([&] { return test::readAll(marker) == "trash:///\n"; }))
        << test::readAll(marker);
}

INSTANTIATE_TEST_SUITE_P(Openbox, DesktopIconsWithOthers, ::testing::Values("openbox"));
// The desktop's context menus, keyboard and clipboard, under Openbox only: read back through the
// log and through the clipboard as another GTK program sees it (this test itself).
class DesktopKeysAndMenus : public DesktopIcons {
  protected:
    void SetUp() override {
        DesktopIcons::SetUp();
        if (!gtk_init_check(nullptr, nullptr)) GTEST_SKIP() << "no display for GTK";
    }
    int logLines(const std::string& text) const {
        const std::string log = logFile();
        int n = 0;
        for (auto at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
    // Waits with this process's own GTK loop turning, so that it can answer for the clipboard.
    bool served(const std::function<bool()>& condition) {
        return eventually([&] {
            while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
            return condition();
        });
    }
    void click(Point at, const char* button = "1") {
        xdotool({"mousemove", "--sync", number(at.x), number(at.y), "click", button});
    }
    // This process offers the file for copying, as a file manager does.
    static bool offerCopied(const fs::path& file) {
        static std::string offered;
        offered = "copy\n" + fileUri(file);
        GtkTargetEntry target{const_cast<gchar*>("x-special/gnome-copied-files"), 0, 0};
        return gtk_clipboard_set_with_data(
            gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), &target, 1,
            [](GtkClipboard*, GtkSelectionData* data, guint, gpointer) {
                gtk_selection_data_set(data, gtk_selection_data_get_target(data), 8,
                                       reinterpret_cast<const guchar*>(offered.data()),
                                       gint(offered.size()));
            },
            nullptr, nullptr);
    }
};

// Whether a shown window's title matches the pattern (xdotool's search).
bool windowShown(const std::string& pattern) {
    test::Process search("/usr/bin/xdotool", {"search", "--onlyvisible", "--name", pattern});
    return search.wait(20) == 0;
}

TEST_P(DesktopKeysAndMenus, ARightClickOpensTheIconsMenuOrTheDesktops) {
    start();
    const Point icon = placeOf("notes.txt");
    ASSERT_TRUE(std::isfinite(icon.x));
    click(icon, "3");
    EXPECT_TRUE(served([&] {
        return logLines(
                   "A context menu opened: Open, Open With, Cut, Copy, Rename\u2026, Move to "
                   "Trash, Show in "
                   "Files, Properties") == 1;
    })) << nivora->errorOutput();
    xdotool({"key", "Escape"});
    click({1300, 820}, "3");
    EXPECT_TRUE(served([&] {
        return logLines(
                   "A context menu opened: New Folder, Paste, Select All, Arrange Icons, "
                   "Open Desktop in Files, Nivora") == 1;
    })) << nivora->errorOutput();
    xdotool({"key", "Escape"});
}

TEST_P(DesktopKeysAndMenus, ArrowKeysMoveTheSelectionAndCopyHandsTheFilesToOtherPrograms) {
    start();
    const Point from = placeOf("notes.txt");
    ASSERT_TRUE(std::isfinite(from.x));
    // The icon below in its column, or above when it is the column's last.
    std::string next, key = "Down";
    for (const auto& [name, at] : places())
        if (std::abs(at.x - from.x) < 1 && std::abs(at.y - from.y - kCellHeight) < 1) next = name;
    if (next.empty()) {
        key = "Up";
        for (const auto& [name, at] : places())
            if (std::abs(at.x - from.x) < 1 && std::abs(from.y - at.y - kCellHeight) < 1)
                next = name;
    }
    ASSERT_FALSE(next.empty());
    click(from);
    xdotool({"key", key, "ctrl+c"});

    GtkClipboard* board = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
    std::string copied;
    const std::string wanted = "copy\n" + fileUri(desktop / next);
    ASSERT_TRUE(served([&] {
        GtkSelectionData* data = gtk_clipboard_wait_for_contents(
            board, gdk_atom_intern_static_string("x-special/gnome-copied-files"));
        if (!data) return false;
        const gint length = gtk_selection_data_get_length(data);
        if (length > 0)
            copied.assign(reinterpret_cast<const char*>(gtk_selection_data_get_data(data)),
                          std::size_t(length));
        gtk_selection_data_free(data);
        return copied == wanted;
    })) << copied;
}

TEST_P(DesktopKeysAndMenus, FilesCopiedInAnotherProgramPasteOntoTheDesktop) {
    const fs::path original = home.write("Documents/notes.txt", "from the file manager");
    start();
    ASSERT_TRUE(std::isfinite(placeOf("notes.txt").x));
    ASSERT_TRUE(offerCopied(original));
    click({1300, 820});
    xdotool({"key", "ctrl+v"});
    // The name is taken on the desktop: a copy beside it, the original untouched.
    EXPECT_TRUE(served([&] { return fs::exists(desktop / "notes (copy).txt"); }))
        << nivora->errorOutput();
    EXPECT_EQ(test::readAll(desktop / "notes (copy).txt"), "from the file manager");
    EXPECT_EQ(test::readAll(desktop / "notes.txt"), "x");
    EXPECT_TRUE(fs::exists(original));
}

TEST_P(DesktopKeysAndMenus, ALongPasteShowsItsProgressAndCancelLeavesNoPartialFile) {
    // Sparse: made at once, yet copied byte by byte for several seconds.
    const fs::path big = home.write("Documents/big.bin", "");
    fs::resize_file(big, std::uintmax_t(2) << 30);
    start();
    ASSERT_TRUE(std::isfinite(placeOf("notes.txt").x));
    ASSERT_TRUE(offerCopied(big));
    click({1300, 820});
    xdotool({"key", "ctrl+v"});
    ASSERT_TRUE(served([] { return windowShown("^Copying.*big\\.bin"); })) << nivora->errorOutput();
    // Its one button has the focus once the window has; pressed again until the window goes,
    // as the first press may come before the focus. A key of its own, not one of the search's
    // chain: that one would be sent to the window, and GTK leaves sent keys aside.
    EXPECT_TRUE(served([] {
        // The window may go meanwhile: then nothing is activated, and the key goes elsewhere.
        test::Process("/usr/bin/xdotool",
                      {"search", "--onlyvisible", "--name", "^Copying", "windowactivate", "--sync"})
            .wait(20);
        xdotool({"key", "space"});
        return !windowShown("^Copying");
    })) << nivora->errorOutput();
    // Neither the file nor the room it was being copied in.
    for (const auto& entry : fs::directory_iterator(desktop)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name.find("big") == std::string::npos && !name.starts_with(".nivora-copy"))
            << name;
    }
}

TEST_P(DesktopKeysAndMenus, F2RenamesOnDiskAndTheIconKeepsItsPlace) {
    start();
    const Point at = placeOf("notes.txt");
    ASSERT_TRUE(std::isfinite(at.x));
    click(at);
    // The editor selects "notes" alone: typing replaces it and keeps ".txt".
    xdotool({"key", "F2"});
    xdotool({"type", "--delay", "30", "shopping"});
    xdotool({"key", "Return"});
    EXPECT_TRUE(served([&] { return fs::exists(desktop / "shopping.txt"); }))
        << nivora->errorOutput();
    EXPECT_FALSE(fs::exists(desktop / "notes.txt"));
    EXPECT_EQ(placeOf("shopping.txt"), at);
}

TEST_P(DesktopKeysAndMenus, DeleteTrashesAndControlZPutsItBackInItsPlace) {
    start();
    const Point at = placeOf("notes.txt");
    ASSERT_TRUE(std::isfinite(at.x));
    click(at);
    xdotool({"key", "Delete"});
    ASSERT_TRUE(served([&] { return !fs::exists(desktop / "notes.txt"); }))
        << nivora->errorOutput();
    EXPECT_TRUE(fs::exists(home / ".local/share/Trash/files/notes.txt"));
    xdotool({"key", "ctrl+z"});
    ASSERT_TRUE(served([&] { return fs::exists(desktop / "notes.txt"); })) << nivora->errorOutput();
    EXPECT_EQ(placeOf("notes.txt"), at);
}

// Shown windows smaller than the screen, such as a window manager's menu: how many now.
int shownSmallWindows() {
    Display* x = XOpenDisplay(nullptr);
    if (!x) return -1;
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    int menus = 0;
    if (XQueryTree(x, DefaultRootWindow(x), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(x, children[i], &attributes) &&
                attributes.map_state == IsViewable && attributes.width > 20 &&
                attributes.width < 1000)
                ++menus;
        }
    }
    if (children) XFree(children);
    XCloseDisplay(x);
    return menus;
}

TEST_P(DesktopKeysAndMenus, AMiddleClickOnTheDesktopOpensTheWindowManagersMenu) {
    start();
    ASSERT_TRUE(std::isfinite(placeOf("notes.txt").x));
    const int before = shownSmallWindows();
    click({900, 500}, "2");
    EXPECT_TRUE(served([&] { return shownSmallWindows() > before; })) << nivora->errorOutput();
    xdotool({"key", "Escape"});
    EXPECT_EQ(logLines("A context menu opened"), 0);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, DesktopKeysAndMenus, ::testing::Values("openbox"));

}  // namespace
}  // namespace nivora
