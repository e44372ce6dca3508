/*
 * Checks how SnowModel turns icon ages, settings and buried names into records for the overlay of
 * each screen. A test publishes icons, builds one overlay per screen, makes the model and calls
 * pushMounds, then reads the result from the overlays or from the calls their pages recorded. The
 * model works on the fixture's own objects, so a change to the settings, the buried names or the
 * kept-out names after makeModel counts from the next call. Overlays must exist before a push, and
 * a page exists only once there was something to draw.
 */
#include "snow/snow_model.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/memory_defaults.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "support/desktop_doubles.hpp"
#include "support/desktop_icons.hpp"
#include "support/fake_overlay_windows.hpp"
#include "support/temp_dir.hpp"
#include "support/test_platform.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

}  // namespace

// Found by GoogleTest through the record's namespace; only this file prints records.
static void PrintTo(const MoundRecord& m, std::ostream* os) {
    const Rect& r = m.box;
    *os << "{" << m.name << ", " << r.x << ", " << r.y << ", " << r.width << ", " << r.height
        << "}";
}

namespace {

// Holds all that the model is built from, so a test can change an input between two pushes and
// look at the outcome. The defaults keep what the model stores, and the clock is shared by the
// model and the overlays.
class SnowModelTest : public ::testing::Test {
  protected:
    SnowModelTest() {
        fs::create_directory(desktopFolder);
        // The second rectangle leaves out the top 25 points of the screen.
        screens.screens = {Screen{{0, 0, 1440, 900}, {0, 25, 1440, 875}, 1}};
    }

    // One overlay per screen.
    void buildOverlays() {
        // A test with several cases calls this again after changing the screens, so the old
        // overlays go first, and with them the windows the raw pointers refer to.
        overlays.clear();
        windows.clear();
        for (const Screen& screen : screens.screens) {
            auto window = std::make_unique<test::FakeOverlayWindow>(screen);
            windows.push_back(window.get());
            overlays.push_back(std::make_unique<MoundOverlay>(screen, std::move(window), clock));
        }
    }
    // The page the snow opened on overlay i, ready from now.
    test::RecordingWebView& page(std::size_t i) {
        test::RecordingWebView* web = windows[i]->web;
        EXPECT_NE(web, nullptr) << "no page on overlay " << i;
        // Ready is posted just once per page. It makes the overlay send the latest state, so
        // pushes made before this call show up as one set of calls, not one set each.
        if (!overlays[i]->ready()) web->post("ready");
        return *web;
    }

    // The age is in days. The whole list is published again with each icon, at the icon size in
    // force now, so a test that wants another size sets it first.
    void addIcon(const std::string& name, double x, double y, double age) {
        list.push_back(test::iconAt(name, {x, y}, age, desktopFolder, iconSize));
        icons.publish(list, iconSize);
    }

    // The names keep the order in which the icons were published, and the tests compare them in
    // that order.
    std::vector<std::string> agedNames(std::size_t overlay = 0) {
        std::vector<std::string> names;
        for (const auto& r : overlays[overlay]->agedRects()) names.push_back(r.name);
        return names;
    }

    test::TempDir temp;
    fs::path desktopFolder = temp / "Desktop";
    Dict settings;
    // At this size an icon's box is 104 by 100 points and starts 52 to the left of its centre and
    // 34 above it, so a centre of (100, 100) gives {48, 66, 104, 100}.
    double iconSize = 64;
    std::vector<DesktopIcon> list;
    IconModel icons;
    std::set<std::string> buried;
    MemoryDefaults defaults;
    test::MemoryKeptOut keptOut;
    test::FixedScreens screens;
    VirtualClock clock;
    std::vector<std::unique_ptr<MoundOverlay>> overlays;
    // Index i belongs to overlay i and to screen i; the overlays own these windows.
    std::vector<test::FakeOverlayWindow*> windows;
    int menuRebuilds = 0;

    // The callback counts menu rebuilds in the fixture, so the model must not outlive the test.
    SnowModel makeModel() {
        return SnowModel({settings, icons, buried, defaults, keptOut, clock, "Nivora", overlays,
                          [this] { ++menuRebuilds; }});
    }
};

// Without settings snow starts at 14 days and is full, 0.8 deep, at 30. Day 22 is halfway: (22 -
// 14) / (30 - 14) = 0.5, which gives 0.4. With agePile it grows on to 1.7 at day 90; day 60 is the
// middle of that stretch, 0.8 + 0.45 = 1.25.
TEST_F(SnowModelTest, DepthGrowsSmoothlyFromStartToFull) {
    struct Case {
        double age, depth;
        bool pile;
    } cases[] = {
        {14, 0, false},   {22, 0.4, false}, {30, 0.8, false}, {60, 0.8, false}, {10, 0, false},
        {60, 1.25, true}, {90, 1.7, true},  {400, 1.7, true}, {30, 0.8, true},
    };
    SnowModel model = makeModel();
    for (const Case& c : cases) {
        settings["agePile"] = c.pile;
        EXPECT_NEAR(model.ageDepth(c.age), c.depth, 1e-12) << c.age << (c.pile ? " piling" : "");
    }
}

// Full at day 3 would come before the start at 14, so full moves to day 15. Half a day after the
// start then gives half of 0.8.
TEST_F(SnowModelTest, FullBeforeStartActsAsOneDayAfterStart) {
    settings = {{"ageStart", 14.0}, {"ageFull", 3.0}};
    SnowModel model = makeModel();
    EXPECT_NEAR(model.ageDepth(14.5), 0.4, 1e-12);
    EXPECT_NEAR(model.ageDepth(15), 0.8, 1e-12);
}

// False reads as 0 and a number as itself, while the text "soon" and the missing agePile give the
// fallback passed in.
TEST_F(SnowModelTest, SettingsReadAsNumbersOrFallBack) {
    settings = {{"ageOn", false}, {"ageStart", 3.0}, {"ageFull", "soon"}};
    SnowModel model = makeModel();
    EXPECT_EQ(model.ageSet("ageOn", 1), 0);
    EXPECT_EQ(model.ageSet("ageStart", 14), 3);
    EXPECT_EQ(model.ageSet("ageFull", 30), 30);
    EXPECT_EQ(model.ageSet("agePile", 0), 0);
}

// Old enough icons are left out by their ending in any letter case, by being kept out or buried,
// or by bearing the name given to the model, where "nivora" matches "Nivora".
TEST_F(SnowModelTest, ApplicationsKeptOutBuriedAndTheTidyFolderGetNoAgedSnow) {
    for (const char* name : {"old.pdf", "Mail.APP", "tool.desktop", "x.AppImage", "kept.txt",
                             "buried.txt", "nivora", "young.txt"})
        addIcon(name, 100, 100, 100);
    // addIcon has already published this icon as 100 days old, so the new age needs another
    // publish. Five days lie before the start at 14.
    list.back().age = 5;
    icons.publish(list, iconSize);
    keptOut.names = {"kept.txt"};
    buildOverlays();
    SnowModel model = makeModel();
    buried = {"buried.txt"};
    model.pushMounds();
    EXPECT_EQ(agedNames(), std::vector<std::string>{"old.pdf"});
    EXPECT_EQ(overlays[0]->rects(), (std::vector<MoundRecord>{{"buried.txt", {48, 66, 104, 100}}}));
    // The buried icon is missing from the icon boxes: 7 of 8.
    const auto& sent = page(0).evaluated;
    // Searched from the end, because the latest call holds the current boxes.
    const auto last = std::find_if(sent.rbegin(), sent.rend(), [](const std::string& call) {
        return call.starts_with("window.__setIcons(");
    });
    ASSERT_NE(last, sent.rend());
    const std::string& boxes = *last;
    // One bracket opens the outer list and one opens each icon's box.
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), '['), 1 + 7);
}

// The folder exists on disk, and ageFolders set to false takes its snow away. While the desktop is
// unreadable that switch has no effect and Projects gets snow again, but ageOn set to false still
// removes all of it.
TEST_F(SnowModelTest, FoldersGetSnowUnlessTurnedOffWhileTheDesktopIsReadable) {
    fs::create_directory(desktopFolder / "Projects");
    addIcon("Projects", 100, 100, 100);
    addIcon("file.txt", 300, 100, 100);
    buildOverlays();
    SnowModel model = makeModel();
    model.pushMounds();
    EXPECT_EQ(agedNames(), (std::vector<std::string>{"Projects", "file.txt"}));

    settings["ageFolders"] = false;
    model.pushMounds();
    EXPECT_EQ(agedNames(), std::vector<std::string>{"file.txt"});

    icons.setFolder(DesktopFolder::unreadable);
    model.pushMounds();
    EXPECT_EQ(agedNames(), (std::vector<std::string>{"Projects", "file.txt"}));

    settings["ageOn"] = false;
    model.pushMounds();
    EXPECT_TRUE(agedNames().empty());
}

// An icon on the second monitor lands in that monitor's overlay, in its own points, wherever
// the main monitor lies.
TEST_F(SnowModelTest, RecordsAreInEachScreensOwnPoints) {
    struct Case {
        const char* what;
        Rect main, second;
        Point icon;  // global
        // Number of aged records expected on the main screen's overlay. In the first case the icon
        // lies near enough to the edge to be on both.
        std::size_t onMain;
    } cases[] = {
        // 60 points beyond the main screen's right edge, within its box width of 104.
        {"second to the right, its top 100 points higher",
         {0, 0, 1440, 900},
         {1440, -100, 1920, 1200},
         {1500, 10},
         1},
        {"second to the left of the main one",
         {1920, 0, 1440, 900},
         {0, 0, 1920, 1080},
         {60, 110},
         0},
        {"second above the main one", {0, 1080, 1440, 900}, {-300, 0, 1920, 1080}, {-240, 110}, 0},
    };
    for (const Case& c : cases) {
        screens.screens = {Screen{c.main, c.main, 1}, Screen{c.second, {}, 1}};
        // addIcon publishes the whole list, so the icon of the previous case has to go.
        list.clear();
        addIcon("a", c.icon.x, c.icon.y, 22);
        buildOverlays();
        SnowModel model = makeModel();
        model.pushMounds();
        // In the second screen's points the icon's centre is (60, 110).
        ASSERT_EQ(overlays[1]->agedRects().size(), 1u) << c.what;
        EXPECT_EQ(overlays[1]->agedRects()[0], (MoundRecord{"a", {8, 76, 104, 100}})) << c.what;
        // Call 0 is __setMounds, sent with an empty list. At 22 days the depth is 0.4, and the
        // right and bottom edges are 8 + 104 and 76 + 100.
        EXPECT_EQ(
            page(1).evaluated[1],
            "window.__setAged([{\"id\":\"a\",\"l\":8,\"t\":76,\"r\":112,\"b\":176,\"d\":0.4}])")
            << c.what;
        EXPECT_EQ(page(1).evaluated[2], "window.__setIcons([[8,76,112,176]])") << c.what;
        EXPECT_EQ(overlays[0]->agedRects().size(), c.onMain) << c.what;
    }
}

// With icon size 0 the box is 40 points wide. A centre 39 points outside the screen still counts
// and one at 40 does not, on the left as well as below.
TEST_F(SnowModelTest, AnIconCountsUpToOneBoxWidthBeyondTheEdge) {
    iconSize = 0;
    addIcon("in", -39, 100, 100);
    addIcon("out", -40, 100, 100);
    addIcon("below in", 700, 900 + 39, 100);
    addIcon("below out", 700, 900 + 40, 100);
    buildOverlays();
    SnowModel model = makeModel();
    model.pushMounds();
    EXPECT_EQ(agedNames(), (std::vector<std::string>{"in", "below in"}));
    // The same limit holds for mounds, so the buried "out" gets no record.
    buried = {"in", "out"};
    model.pushMounds();
    ASSERT_EQ(overlays[0]->rects().size(), 1u);
    EXPECT_EQ(overlays[0]->rects()[0].name, "in");
}

TEST_F(SnowModelTest, TheSameSnowTwiceMakesOneCallMoundsAreResent) {
    addIcon("old.pdf", 100, 100, 40);
    buildOverlays();
    SnowModel model = makeModel();
    model.pushMounds();
    // Ready is posted here, after the first push, and accounts for the first call of each kind.
    // The second push adds mounds and icons but no aged snow, since that is unchanged.
    const auto& sent = page(0).evaluated;
    model.pushMounds();
    auto count = [&](const std::string& call) {
        return std::count_if(sent.begin(), sent.end(),
                             [&](const std::string& js) { return js.rfind(call, 0) == 0; });
    };
    EXPECT_EQ(count("window.__setAged("), 1);
    EXPECT_EQ(count("window.__setMounds("), 2);
    EXPECT_EQ(count("window.__setIcons("), 2);
}

// The order is by character code, which puts the capital Z before the small a.
TEST_F(SnowModelTest, BuriedNamesAreStoredSorted) {
    SnowModel model = makeModel();
    buried = {"b", "Zed", "a"};
    model.saveBuried();
    EXPECT_EQ(defaults.get("buriedNames"), Value(Array{"Zed", "a", "b"}));
}

TEST_F(SnowModelTest, ClearingSnowLastsUntilSnowStartsAgain) {
    addIcon("old.pdf", 100, 100, 400);
    buildOverlays();
    SnowModel model = makeModel();
    buried = {"old.pdf", "other"};
    model.pushMounds();
    ASSERT_TRUE(overlays[0]->open());
    // Filled in so that the check below can see the clearing empty it.
    model.agedDug["old.pdf"] = clock.now();
    // Pushes the empty state and closes the page itself; neither a pushMounds nor the delay is
    // needed.
    model.clearAllSnow();
    EXPECT_FALSE(overlays[0]->open()) << "the page outlived the snow";
    EXPECT_TRUE(buried.empty());
    EXPECT_EQ(defaults.get("buriedNames"), Value(Array{}));
    EXPECT_TRUE(model.agedDug.empty());
    EXPECT_TRUE(defaults.get("snowClearedAt")->is<Date>());
    EXPECT_EQ(menuRebuilds, 1);
    EXPECT_TRUE(agedNames().empty());

    // Removes the stored date and pushes again, so aged snow returns on a new page. The buried
    // names are not brought back.
    model.undoClearSnow();
    EXPECT_FALSE(defaults.get("snowClearedAt"));
    EXPECT_EQ(menuRebuilds, 2);
    EXPECT_TRUE(buried.empty());
    EXPECT_EQ(agedNames(), std::vector<std::string>{"old.pdf"});
    EXPECT_TRUE(overlays[0]->open());
    EXPECT_EQ(windows[0]->pagesMade, 2);

    // From now on the age counts from the clearing, though the icon is 400 days old. At 14 days
    // the depth is still 0; at 16 it is past the start and the icon is listed again.
    model.clearAllSnow();
    clock.advance(14 * 86400);
    model.pushMounds();
    EXPECT_TRUE(agedNames().empty());
    // A little past the start: deep enough to show.
    clock.advance(2 * 86400);
    model.pushMounds();
    EXPECT_EQ(agedNames(), std::vector<std::string>{"old.pdf"});
}

// Names are compared as they are, quotes included. The list is read at each push, so emptying it
// brings all three icons back.
TEST_F(SnowModelTest, KeptOutNamesGetNoSnow) {
    addIcon("a.txt", 100, 100, 100);
    addIcon("b \"quoted\".txt", 300, 100, 100);
    addIcon("c.txt", 500, 100, 100);
    buildOverlays();
    SnowModel model = makeModel();
    keptOut.names = {"a.txt", "b \"quoted\".txt"};
    model.pushMounds();
    EXPECT_EQ(agedNames(), std::vector<std::string>{"c.txt"});

    keptOut.names.clear();
    model.pushMounds();
    EXPECT_EQ(agedNames().size(), 3u);
}

}  // namespace
}  // namespace nivora
