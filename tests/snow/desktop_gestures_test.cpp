/*
 * Drives the pointer and mouse gestures on icons under snow: resting on a mound peeks under it, a
 * click uncovers it for good, and a double click on bare desktop shakes the snow and tidies. The
 * icon list goes into the icon model, the snow model turns it and the buried names into mounds on
 * one overlay per screen, and the gestures test the pointer against those mounds. The fixture
 * shares the settings, the buried names and the overlays with both objects, so a test changes them
 * directly. After such a change the mounds have to be pushed before the gestures are told of it.
 * Time moves only when a test advances the virtual clock.
 */
#include "snow/desktop_gestures.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/memory_defaults.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "snow/snow_model.hpp"
#include "support/desktop_doubles.hpp"
#include "support/desktop_icons.hpp"
#include "support/fake_overlay_windows.hpp"
#include "support/fixed_screens.hpp"
#include "support/temp_dir.hpp"

namespace nivora {
namespace {

// Icons of size 64 centred at (x, y) have the box x - 52 ... x + 52, y - 34 ... y + 66.
class DesktopGesturesTest : public ::testing::Test {
  protected:
    // The double-click gesture is switched on for all tests here; the other settings start out
    // missing.
    DesktopGesturesTest() { settings["shakeGesture"] = true; }

    // Builds one overlay for each screen, dropping the old ones; call it after the icons, the
    // buried names and the screens are set. The mounds are pushed first because moundsChanged
    // makes the gestures look at what the overlays now hold.
    void buildOverlays() {
        overlays.clear();
        windows.clear();
        for (const Screen& screen : screens.screens) {
            auto window = std::make_unique<test::FakeOverlayWindow>(screen);
            window->pagesReadyOnLoad = true;
            // The plain pointer is taken before the overlay becomes the owner of the window, since
            // the move leaves the unique_ptr empty. It is good for as long as that overlay lives,
            // which is why both lists are cleared together.
            windows.push_back(window.get());
            overlays.push_back(std::make_unique<MoundOverlay>(screen, std::move(window), clock));
        }
        snow.pushMounds();
        gestures.moundsChanged();
    }

    // Adds to the list and publishes it whole, so icons from earlier calls stay in the model. With
    // age left at 0 an icon gets a mound in these tests by being in buried.
    void addIcon(const std::string& name, double x, double y, double age = 0) {
        list.push_back(test::iconAt(name, {x, y}, age, temp / "Desktop"));
        icons.publish(list, 64);
    }
    // Marks or unmarks every icon in the list at once and publishes it again, which is how the
    // model hears of a change.
    void select(bool selected) {
        for (DesktopIcon& icon : list) icon.selected = selected;
        icons.publish(list, 64);
    }

    // The pointer at a global point; the first screen starts at the X origin.
    void pointAt(double x, double y) { server.move({x, y}); }

    // Counts scripts that match to the letter, so the expected text must have the same quotes and
    // no extra spaces. A window without a web page counts as 0 calls.
    int calls(std::size_t overlay, const std::string& script) const {
        if (!windows[overlay]->web) return 0;
        const auto& sent = windows[overlay]->web->evaluated;
        return int(std::count(sent.begin(), sent.end(), script));
    }

    // The order of the members matters: snow and gestures refer to the ones above them, so they
    // come last. They are built after what they use and destroyed before it.
    test::TempDir temp;
    Dict settings;
    std::vector<DesktopIcon> list;
    IconModel icons;
    std::set<std::string> buried;
    MemoryDefaults defaults;
    test::MemoryKeptOut keptOut;
    test::FixedScreens screens;
    VirtualClock clock;
    test::FakeWindowServer server;
    std::vector<std::unique_ptr<MoundOverlay>> overlays;
    std::vector<test::FakeOverlayWindow*> windows;
    bool wallpaperOff = false;
    std::vector<Point> shakes;
    int tidies = 0;
    int menus = 0;
    int alerts = 0;

    // Its menu callback raises the same counter as the one given to gestures, so menus counts the
    // requests of both.
    SnowModel snow{{settings, icons, buried, defaults, keptOut, clock, "Nivora", overlays,
                    [this] { ++menus; }}};
    DesktopGestures gestures{{settings, icons, buried, snow, overlays, screens, clock, &server,
                              [this] { return wallpaperOff; },
                              [this](Point p) { shakes.push_back(p); }, [this] { ++tidies; },
                              [this] { ++menus; }, [this] { ++alerts; }}};
};

TEST_F(DesktopGesturesTest, OnDesktopOnlyWhereNoOtherWindowLies) {
    struct Case {
        const char* what;
        Point p;
        std::optional<ListedWindow> window;
        bool expected;
    };
    // A window over the points 100 ... 300 either way.
    const Rect box{100, 100, 200, 200};
    // The numbers after the box are whether the window is ours, its layer and its opacity. A
    // window blocks the desktop if it is another program's, on layer 0 and at least 0.05 opaque;
    // 0.04 counts as invisible.
    const Case cases[] = {
        {"bare desktop", {600, 450}, std::nullopt, true},
        {"the panel strip along the top", {600, 10}, std::nullopt, false},
        {"off every screen", {2000, 450}, std::nullopt, false},
        {"another window", {200, 200}, ListedWindow{box, false, 0, 1}, false},
        {"beside another window", {400, 200}, ListedWindow{box, false, 0, 1}, true},
        {"our own window", {200, 200}, ListedWindow{box, true, 0, 1}, true},
        {"an invisible window", {200, 200}, ListedWindow{box, false, 0, 0.04}, true},
        {"a faint window", {200, 200}, ListedWindow{box, false, 0, 0.05}, false},
        {"a dock", {200, 200}, ListedWindow{box, false, 1, 1}, true},
    };
    for (const Case& c : cases) {
        // An empty list means that no windows are open, while no list at all means that this is
        // not known. In the second case the answer has to be no, or a click in some window could
        // shake the desktop.
        server.listed = std::vector<ListedWindow>{};
        if (c.window) server.listed->push_back(*c.window);
        EXPECT_EQ(gestures.onDesktop(c.p), c.expected) << c.what;
    }
    server.listed.reset();
    EXPECT_FALSE(gestures.onDesktop({600, 450})) << "no window list";
}

TEST_F(DesktopGesturesTest, OverIconIsTheIconBoxGrownByEightPoints) {
    // The icon's box runs from 48 to 152 and from 66 to 166. Eight points more on each side give
    // 40 to 160 and 58 to 174; the edges themselves still count, and half a point further does
    // not.
    addIcon("a.txt", 100, 100);
    struct Case {
        Point p;
        bool expected;
    };
    const Case cases[] = {
        {{100, 100}, true},   {{160, 100}, true},   {{160.5, 100}, false},
        {{40, 100}, true},    {{39.5, 100}, false}, {{100, 58}, true},
        {{100, 57.5}, false}, {{100, 174}, true},   {{100, 174.5}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gestures.overIcon(c.p), c.expected) << c.p.x << ", " << c.p.y;
}

// On either monitor, wherever the main one lies.
TEST_F(DesktopGesturesTest, CoveredMoundIsAClosedMoundWithinItsMargins) {
    struct Case {
        const char* what;
        Rect main, second;
    } cases[] = {
        {"second to the right", {0, 0, 1440, 900}, {1440, 0, 1440, 900}},
        {"second to the left", {1920, 0, 1440, 900}, {0, 0, 1920, 1080}},
    };
    for (const Case& c : cases) {
        // Both screens use their whole area, without a panel strip. The second layout puts the
        // main screen on the right, so that a global x can no longer pass for one measured from
        // the main screen.
        screens.screens = {Screen{c.main, c.main, 1}, Screen{c.second, c.second, 1}};
        list.clear();
        gestures.dugOut.clear();
        // Points of the main screen, and of the second one.
        auto m = [&](double x, double y) { return Point{c.main.x + x, c.main.y + y}; };
        auto n = [&](double x, double y) { return Point{c.second.x + x, c.second.y + y}; };
        addIcon("left.txt", m(200, 200).x, m(200, 200).y);
        addIcon("right.txt", n(200, 200).x, n(200, 200).y);
        addIcon("plain.txt", m(600, 200).x, m(600, 200).y);
        buried = {"left.txt", "right.txt"};
        buildOverlays();
        // left.txt's mound: 148 ... 252, 166 ... 266; 6 points around, 12 below.
        EXPECT_EQ(gestures.coveredMound(m(142, 160)), "left.txt") << c.what;
        EXPECT_EQ(gestures.coveredMound(m(258, 278)), "left.txt") << c.what;
        EXPECT_EQ(gestures.coveredMound(m(141, 200)), std::nullopt) << c.what;
        EXPECT_EQ(gestures.coveredMound(m(200, 279)), std::nullopt) << c.what;
        EXPECT_EQ(gestures.coveredMound(m(600, 200)), std::nullopt) << c.what << ": not buried";
        EXPECT_EQ(gestures.coveredMound(n(200, 200)), "right.txt") << c.what;
        EXPECT_EQ(gestures.coveredMound(n(142, 160)), "right.txt") << c.what;
        // An overlay keeps its rectangles in the coordinates of its own screen: 200 - 52 = 148 and
        // 200 - 34 = 166 in both layouts, although the global x is 1640 in one and 200 in the
        // other for the icon.
        EXPECT_EQ(overlays[1]->rects(),
                  (std::vector<MoundRecord>{{"right.txt", {148, 166, 104, 100}}}))
            << c.what;
        // An entry here marks the mound as open since the given time. It no longer counts as
        // covering, so clicks reach the icon.
        gestures.dugOut["left.txt"] = clock.now();
        EXPECT_EQ(gestures.coveredMound(m(200, 200)), std::nullopt) << c.what << ": open";
    }
}

TEST_F(DesktopGesturesTest, RestingSevenTenthsOfASecondOpensAMound) {
    addIcon("a.txt", 200, 200);
    buried = {"a.txt"};
    buildOverlays();
    const std::string open = R"(window.__dig("a.txt",true))";
    pointAt(200, 200);
    // Stops just short of the 0.7 s and then leaves. The rest has to begin anew on the next visit:
    // if these 0.6 s were kept, the mound would be open 0.3 s into it and the input area checked
    // there would be gone.
    clock.advance(0.6);
    pointAt(600, 600);
    clock.advance(1);
    EXPECT_EQ(calls(0, open), 0) << "0.6 s is not enough";

    pointAt(200, 200);
    clock.advance(0.3);
    EXPECT_TRUE(windows[0]->inputArea) << "a closed mound under the pointer takes the click";
    // The mound 148, 166, 104 x 100 with 6 points at the left, top and right and 12 below: 142,
    // 160, 104 + 12 = 116 and 100 + 18 = 118.
    EXPECT_EQ(windows[0]->inputArea, (Rect{142, 160, 116, 118}));
    // Together with the 0.3 s before, this makes 0.9 s of rest, past the 0.7 s.
    clock.advance(0.6);
    EXPECT_EQ(calls(0, open), 1);
    EXPECT_TRUE(gestures.dugOut.count("a.txt"));
    EXPECT_FALSE(windows[0]->inputArea) << "an open mound lets clicks through to the icon";
}

TEST_F(DesktopGesturesTest, AnOpenMoundClosesAfterTheHoldOnceThePointerLeavesItsMargin) {
    struct Case {
        double peek;
        double away;   // points to the right of the mound
        double close;  // seconds after leaving within which it closes; 0: stays
        double stay;   // seconds it stays open at least
    };
    const Case cases[] = {
        {0.3, 9, 0.45, 0.2},   // "Until I move away": 8 points of margin
        {0.3, 7, 0, 5},        // within the margin it stays open
        {15, 30, 15.2, 14.9},  // 15 s, 26 points of margin
        {0, 27, 2.7, 2.4},     // no value: 2.5 s
    };
    for (const Case& c : cases) {
        settings["peek"] = c.peek;
        icons = {};
        addIcon("a.txt", 200, 200);
        buried = {"a.txt"};
        gestures.dugOut.clear();
        buildOverlays();
        pointAt(200, 200);
        clock.advance(0.9);
        ASSERT_TRUE(gestures.dugOut.count("a.txt")) << c.peek;
        // The mound's right edge is at 252. With a peek of 0.3 the margin ends at 260, so 261 is
        // outside and 259 inside; with the longer holds it ends at 278, which 279 and 282 pass.
        pointAt(252 + c.away, 200);
        clock.advance(c.stay);
        EXPECT_TRUE(gestures.dugOut.count("a.txt")) << c.peek << " after " << c.stay;
        if (c.close > 0) {
            // The clock has already moved by stay, so the rest is added to reach close seconds
            // after the pointer left. The pair brackets the hold: 14.9 s still open, 15.2 s
            // closed.
            clock.advance(c.close - c.stay);
            EXPECT_FALSE(gestures.dugOut.count("a.txt")) << c.peek << " after " << c.close;
            // The windows are new in each round, so one call here means that the mound was closed
            // once in this round.
            EXPECT_EQ(calls(0, R"(window.__dig("a.txt",false))"), 1);
        }
    }
}

TEST_F(DesktopGesturesTest, AgedSnowPeeksWithoutTakingClicks) {
    // Old enough to be under snow by its age of 90, without being in buried. Such mounds have
    // their own script and their own set, agedDug.
    addIcon("old.txt", 200, 200, 90);
    buildOverlays();
    pointAt(200, 200);
    clock.advance(0.9);
    EXPECT_EQ(calls(0, R"(window.__digAged("old.txt",true))"), 1);
    EXPECT_TRUE(snow.agedDug.count("old.txt"));
    // The window's input area was not touched at all, neither set nor cleared, so clicks on the
    // icon work throughout the peek.
    EXPECT_EQ(windows[0]->inputChanges, 0);
    pointAt(900, 600);
    clock.advance(3);
    EXPECT_EQ(calls(0, R"(window.__digAged("old.txt",false))"), 1);
}

TEST_F(DesktopGesturesTest, AMoundDrawnUnderAStillPointerIsFound) {
    addIcon("a.txt", 200, 200);
    buildOverlays();
    pointAt(200, 200);
    // Lets the pointer rest where there is no mound yet. From here on it does not move, so
    // moundsChanged alone has to bring about the new look.
    clock.advance(1);
    buried = {"a.txt"};
    snow.pushMounds();
    gestures.moundsChanged();
    clock.advance(0.2);
    EXPECT_TRUE(windows[0]->inputArea);
}

// A pointer at rest with nothing hovered or open costs nothing until it moves.
TEST_F(DesktopGesturesTest, TheTicksSleepWhileThePointerRestsAwayFromTheMounds) {
    addIcon("a.txt", 200, 200);
    buried = {"a.txt"};
    buildOverlays();
    pointAt(600, 600);
    clock.advance(0.3);
    EXPECT_FALSE(gestures.ticking());
    const int reads = server.reads;
    clock.advance(5);
    // Five reads in five seconds are allowed, for a slow check that goes on while the ticks sleep.
    EXPECT_LE(server.reads - reads, 5) << "the pointer was read more than once a second";

    pointAt(200, 200);
    // The clock has not moved since the pointer did, so the move itself wakes the ticks, not a
    // timer.
    EXPECT_TRUE(gestures.ticking()) << "a move wakes the ticks";
    clock.advance(0.9);
    ASSERT_TRUE(gestures.dugOut.count("a.txt")) << "the rest on the mound opened it";
    clock.advance(5);
    EXPECT_FALSE(gestures.ticking()) << "an open peek the pointer rests on waits for nothing";
    EXPECT_TRUE(gestures.dugOut.count("a.txt"));

    // Away, the peek closes after its hold, then the ticks sleep again.
    pointAt(600, 600);
    // Long enough for the hold to run out; the ticks have to stay awake until then, or the peek
    // would never close.
    clock.advance(3);
    EXPECT_TRUE(gestures.dugOut.empty());
    EXPECT_FALSE(gestures.ticking());

    // A mound drawn under the still pointer is found without a move.
    icons = {};
    addIcon("a.txt", 600, 600);
    snow.pushMounds();
    gestures.moundsChanged();
    clock.advance(0.2);
    EXPECT_TRUE(windows[0]->inputArea);
}

TEST_F(DesktopGesturesTest, WithTheWallpaperOffNothingIsHoveredOrCaptured) {
    addIcon("a.txt", 200, 200);
    buried = {"a.txt"};
    buildOverlays();
    pointAt(200, 200);
    clock.advance(0.3);
    ASSERT_TRUE(windows[0]->inputArea);
    // Nothing tells the gestures of this change, so they have to ask on a later tick. The mound
    // has been rested on for just 0.3 s; two more seconds would open it if the wallpaper were on.
    wallpaperOff = true;
    clock.advance(2);
    EXPECT_FALSE(windows[0]->inputArea);
    EXPECT_TRUE(gestures.dugOut.empty());
}

TEST_F(DesktopGesturesTest, AClickOnAClosedMoundUncoversItForGood) {
    addIcon("a.txt", 200, 200);
    addIcon("b.txt", 600, 200);
    buried = {"a.txt", "b.txt"};
    buildOverlays();
    pointAt(600, 600);
    // The result tells the caller whether the click was used up; false lets it go on to whatever
    // lies below.
    EXPECT_FALSE(gestures.uncoverByClick());
    pointAt(200, 200);
    EXPECT_TRUE(gestures.uncoverByClick());
    EXPECT_EQ(buried, std::set<std::string>{"b.txt"});
    // The names are stored with the click itself, so the icon stays uncovered after a restart.
    EXPECT_EQ(defaults.get("buriedNames"), Value(Array{"b.txt"}));
    EXPECT_EQ(calls(0, R"(window.__dig("a.txt",true))"), 1);
    EXPECT_FALSE(gestures.uncoverByClick()) << "gone from the hit tests at once";
    // Taken after the click, so the one request that follows comes later, on the clock, and not a
    // second time.
    const int before = menus;
    clock.advance(1);
    EXPECT_EQ(menus, before + 1);
    EXPECT_EQ(overlays[0]->rects().size(), 1u);

    // On a peeked (open) mound the click goes through.
    pointAt(600, 200);
    clock.advance(1);
    ASSERT_TRUE(gestures.dugOut.count("b.txt"));
    EXPECT_FALSE(gestures.uncoverByClick());
}

TEST_F(DesktopGesturesTest, ADoubleClickOnBareDesktopShakesThatScreenAndTidies) {
    addIcon("a.txt", 200, 200);
    buildOverlays();
    // The shake needs a count of exactly two. The third press of a quick run arrives with a count
    // of 3 and must not shake the desktop a second time.
    struct Case {
        const char* what;
        Point at;
        int clicks;
        bool gesture;
        bool shakes;
    };
    const Case cases[] = {
        {"bare desktop", {700, 500}, 2, true, true},
        {"an icon", {200, 200}, 2, true, false},
        {"a single click", {700, 500}, 1, true, false},
        {"a triple click", {700, 500}, 3, true, false},
        {"gesture off", {700, 500}, 2, false, false},
        {"another window", {1000, 500}, 2, true, false},
        {"the top panel", {700, 10}, 2, true, false},
    };
    // Covers 900 to 1200 across and 400 to 700 down: the point (1000, 500) lies in it, while (700,
    // 500) stays bare.
    server.listed = std::vector<ListedWindow>{{Rect{900, 400, 300, 300}, false, 0, 1}};
    for (const Case& c : cases) {
        shakes.clear();
        tidies = 0;
        settings["shakeGesture"] = c.gesture;
        // The pointer has moved on by the time the click is heard: the click's place counts.
        pointAt(300, 880);
        gestures.mouseEvent({true, c.clicks, c.at});
        EXPECT_EQ(shakes.size(), c.shakes ? 1u : 0u) << c.what;
        EXPECT_EQ(tidies, c.shakes ? 1 : 0) << c.what;
        if (c.shakes) {
            EXPECT_EQ(shakes.front(), (Point{700, 500})) << c.what;
        }
    }
}

TEST_F(DesktopGesturesTest, APressOnAClosedMoundUncoversInsteadOfShaking) {
    addIcon("a.txt", 200, 200);
    buried = {"a.txt"};
    buildOverlays();
    pointAt(200, 200);
    // The press is placed on bare desktop with a count of 2, so by itself it would shake. The
    // pointer is on the mound, however, and uncovering is tried first by the pointer's position; a
    // press it uses goes no further.
    gestures.mouseEvent({true, 2, {200, 700}});
    EXPECT_TRUE(buried.empty());
    EXPECT_TRUE(shakes.empty());
}

TEST_F(DesktopGesturesTest, BuryingTheSelectionOrAskingForOne) {
    addIcon("a.txt", 200, 200);
    buildOverlays();
    select(true);
    gestures.buryChosen();
    // The burying is finished by work queued on the clock, so the results show only after it has
    // run.
    clock.runPending();
    EXPECT_EQ(buried, std::set<std::string>{"a.txt"});
    EXPECT_EQ(defaults.get("buriedNames"), Value(Array{"a.txt"}));
    EXPECT_EQ(overlays[0]->rects().size(), 1u);
    EXPECT_EQ(alerts, 0);

    select(false);
    // With nothing selected there is nothing to bury; the user is told once.
    gestures.buryChosen();
    clock.runPending();
    EXPECT_EQ(alerts, 1);
}

TEST_F(DesktopGesturesTest, UncoveringOneOrAll) {
    addIcon("a.txt", 200, 200);
    addIcon("b.txt", 600, 200);
    buried = {"a.txt", "b.txt"};
    buildOverlays();
    // Marks the mound as being peeked at, to show that uncovering also removes this entry; left
    // behind, it would mark as open a mound that no longer exists.
    gestures.dugOut["a.txt"] = clock.now();
    gestures.uncoverOne("a.txt");
    EXPECT_EQ(buried, std::set<std::string>{"b.txt"});
    EXPECT_TRUE(gestures.dugOut.empty());
    EXPECT_EQ(overlays[0]->rects().size(), 1u);
    // A name that is not buried is passed over and leaves the set as it was.
    gestures.uncoverOne("missing.txt");
    EXPECT_EQ(buried.size(), 1u);
    gestures.uncoverAll();
    EXPECT_TRUE(buried.empty());
    // An empty array is stored, not the old list left standing, or the icons would be buried again
    // at the next start.
    EXPECT_EQ(defaults.get("buriedNames"), Value(Array{}));
    EXPECT_TRUE(overlays[0]->rects().empty());
}

}  // namespace
}  // namespace nivora
