// Shelves in the whole program on the virtual display with a compositor: three icons selected
// with a rubber band, a shelf made around them by the session action and drawn by the "shelves"
// look, then moved in the editing window with its icons following, read back through the
// shelves file, the icon places file and the screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "app/snapshot.hpp"
#include "base/atomic_file.hpp"
#include "desktop/icon_places.hpp"
#include "gui/command.hpp"
#include "gui/program_env.hpp"
#include "shelf/shelf_store.hpp"
#include "support/process.hpp"
#include "support/root_screenshot.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

// The virtual display's one screen lies at the X origin, where the files measure places from.
constexpr Point kMainScreen{0, 0};

std::string number(double v) {
    return std::to_string(std::lround(v));
}

void xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    const auto run = test::runCommand(args);
    ASSERT_EQ(run.status, 0) << run.output;
}

// The mean difference of two shots over a rectangle of the screen, per colour channel.
double difference(const DrawablePixels& a, const DrawablePixels& b, int x0, int y0, int w, int h) {
    double sum = 0;
    int count = 0;
    for (int y = std::max(y0, 0); y < std::min(y0 + h, a.height); ++y)
        for (int x = std::max(x0, 0); x < std::min(x0 + w, a.width); ++x)
            for (int c = 0; c < 3; ++c, ++count) {
                const std::size_t i = (std::size_t(y) * a.width + x) * 4 + c;
                sum += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
            }
    return count ? sum / count : 0;
}

class Shelves : public ::testing::Test, protected test::ProgramHome {
  protected:
    void SetUp() override {
        ASSERT_NE(getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run under dbus-run-session";
        compositor.emplace("/usr/bin/xcompmgr", std::vector<std::string>{});
        for (const char* name : {"Budget 2027.ods", "Letter to Santa.odt", "notes.txt",
                                 "Gingerbread recipe.pdf", "Jingle.mp3", "Old projects.zip",
                                 "snowman.png", "backup.sh", "Slides.odp", "Sledging.mp4"})
            home.write("Desktop/" + std::string(name), "x");
        // Two groups in the open; the others go to the grid from the top left.
        IconPlaces remembered;
        for (const auto& group : {row, square})
            for (const auto& [name, at] : group) remembered[name] = at;
        ASSERT_TRUE(saveIconPlaces(data / "icon-places.json", remembered, kMainScreen));
        nivora.emplace(test::programPath(),
                       std::vector<std::string>{"--skip-welcome", "--theme", "shelves"}, env());
        ASSERT_TRUE(test::waitUntil([&] { return places().size() == 10; }, 40))
            << nivora->errorOutput();
    }
    void TearDown() override {
        nivora->terminate();
        EXPECT_EQ(nivora->wait(10), 0) << nivora->errorOutput();
    }
    IconPlaces places() const { return loadIconPlaces(data / "icon-places.json", kMainScreen); }
    std::vector<Shelf> shelves() const { return ShelfStore(data / "shelves.json").shelves; }
    // A rubber band from above the left of the first icon to the right of the last one.
    void select(const std::vector<std::pair<std::string, Point>>& icons) {
        const Point first = icons.front().second, last = icons.back().second;
        xdotool(
            {"mousemove", "--sync", number(first.x - 60), number(first.y - 50), "mousedown", "1"});
        xdotool({"mousemove", "--sync", number(first.x), number(first.y)});
        xdotool({"mousemove", "--sync", number(last.x + 40), number(last.y + 20)});
        xdotool({"mouseup", "1"});
    }
    void action(const std::string& name) {
        const auto run = test::runCommand({"gapplication", "action", "io.nivora.Nivora", name});
        ASSERT_EQ(run.status, 0) << run.output;
    }
    bool editing() {
        return test::runCommand(
                   {"xdotool", "search", "--onlyvisible", "--name", "Nivora shelf editing"})
                   .status == 0;
    }
    // A shot once the page has drawn something.
    DrawablePixels shot() {
        std::optional<DrawablePixels> taken;
        test::waitUntil([&] {
            taken = test::rootScreenshot();
            std::size_t lit = 0;
            for (std::size_t i = 0; taken && i < taken->rgba.size(); i += 4)
                lit += taken->rgba[i] > 40;
            return taken && lit > taken->rgba.size() / 16;
        });
        return taken.value_or(DrawablePixels{});
    }
    // Whether the look draws a board along the shelf's bottom edge: that strip changed since
    // `before` much more than the same strip far to the right.
    bool boardShows(const DrawablePixels& before, const Shelf& shelf) {
        const DrawablePixels after = shot();
        const int y = int(shelf.frame.y + shelf.frame.height) - 6, x = int(shelf.frame.x) + 8,
                  w = int(shelf.frame.width) - 16;
        return difference(before, after, x, y, w, 12) >
               4 * difference(before, after, x + 700, y, w, 12) + 8;
    }
    // Kept for the documentation and a look by eye.
    void keep(const DrawablePixels& pixels, const std::string& name) {
        if (auto png = encodePng(pixels))
            static_cast<void>(writeFileAtomically(fs::path(NIVORA_BINARY_DIR) / name, *png));
    }

    fs::path data = home / ".local/share/Nivora";
    const std::vector<std::pair<std::string, Point>> row{{"Budget 2027.ods", {420, 260}},
                                                         {"Letter to Santa.odt", {520, 260}},
                                                         {"notes.txt", {620, 260}}};
    const std::vector<std::pair<std::string, Point>> square{{"Jingle.mp3", {900, 240}},
                                                            {"Sledging.mp4", {1000, 240}},
                                                            {"snowman.png", {900, 352}},
                                                            {"Slides.odp", {1000, 352}}};
    std::optional<test::Process> compositor, nivora;
};

TEST_F(Shelves, AShelfAroundThreeIconsMovesWithThemInTheEditor) {
    const DrawablePixels before = shot();
    select(row);
    action("make-shelf");
    ASSERT_TRUE(test::waitUntil([&] { return shelves().size() == 1; })) << nivora->errorOutput();
    const Shelf made = shelves()[0];
    EXPECT_EQ(made.name, "Shelf 1");
    // 18 points beside the icons' boxes, 26 above them and 30 below their names.
    EXPECT_EQ(made.frame.x, 420 - 52 - 18);
    EXPECT_EQ(made.frame.y, 260 - 34 - 26);
    EXPECT_EQ(made.frame.width, 200 + 104 + 36);
    EXPECT_EQ(made.frame.height, 100 + 56);
    EXPECT_TRUE(test::waitUntil([&] { return boardShows(before, made); }))
        << "no board under the new shelf";

    // A second shelf, for the picture of the look.
    select(square);
    action("make-shelf");
    ASSERT_TRUE(test::waitUntil([&] { return shelves().size() == 2; }));
    xdotool({"mousemove", "--sync", "900", "500", "click", "1"});  // nothing selected
    test::waitUntil([&] { return boardShows(before, shelves()[1]); });
    keep(shot(), "gui-shelves.png");

    const std::string focused = test::runCommand({"xdotool", "getwindowfocus"}).output;
    action("edit-shelves");
    ASSERT_TRUE(test::waitUntil([&] { return editing(); })) << nivora->errorOutput();
    EXPECT_TRUE(test::waitUntil([&] {
        return test::runCommand({"xdotool", "getwindowfocus"}).output != focused;
    })) << "the editor takes the keyboard";
    // The help banner, dark, near the top of the screen.
    test::waitUntil([&] {
        const DrawablePixels now = shot();
        const std::size_t i = (std::size_t(36) * now.width + now.width / 2) * 4;
        return now.rgba.size() > i && now.rgba[i] < 90 && now.rgba[i + 1] < 90;
    });
    keep(shot(), "gui-shelf-editing.png");
    const Point grab{made.frame.x + made.frame.width / 2, made.frame.y + made.frame.height - 12};
    const Point by{-200, 300};
    xdotool({"mousemove", "--sync", number(grab.x), number(grab.y), "mousedown", "1"});
    for (int step = 1; step <= 6; ++step)
        xdotool({"mousemove", "--sync", number(grab.x + by.x * step / 6),
                 number(grab.y + by.y * step / 6)});
    xdotool({"mouseup", "1"});
    ASSERT_TRUE(test::waitUntil([&] {
        const Shelf now = shelves().at(0);
        return now.frame.x == made.frame.x + by.x && now.frame.y == made.frame.y + by.y;
    })) << "the shelf stayed at "
        << shelves().at(0).frame.x << "," << shelves().at(0).frame.y;
    EXPECT_TRUE(test::waitUntil([&] {
        const IconPlaces now = places();
        for (const auto& [name, at] : row)
            if (now.at(name) != Point{at.x + by.x, at.y + by.y}) return false;
        return now.at("Jingle.mp3") == square[0].second;
    })) << "the icons did not follow";

    // A double-click types a new name in place.
    const Point plate{grab.x + by.x, made.frame.y + by.y + 40};
    xdotool({"mousemove", "--sync", number(plate.x), number(plate.y), "click", "--repeat", "2",
             "--delay", "80", "1"});
    xdotool({"type", "--delay", "20", "Winter books"});
    xdotool({"key", "ctrl+a"});
    xdotool({"type", "--delay", "20", "  Winter \"books\"  "});
    xdotool({"key", "Return"});
    EXPECT_TRUE(test::waitUntil([&] { return shelves().at(0).name == "Winter \"books\""; }))
        << shelves().at(0).name;

    xdotool({"key", "Escape"});
    EXPECT_TRUE(test::waitUntil([&] { return !editing(); })) << "Escape ends editing";
    EXPECT_TRUE(test::waitUntil([&] {
        return test::runCommand({"xdotool", "getwindowfocus"}).output == focused;
    })) << "the keyboard goes back";
}

}  // namespace
}  // namespace nivora
