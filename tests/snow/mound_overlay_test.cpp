/*
 * Checks when MoundOverlay opens and closes its web page, when its window shows, and which script
 * calls the page receives. Each test hands a fake window to an overlay, moves time with a virtual
 * clock and compares the recorded calls. Until the page posts "ready" the overlay holds its state;
 * then it sends that in one fixed order and passes later calls straight on. The tests keep a raw
 * pointer to the window they gave away, so it is valid only while the overlay lives. The second
 * suite follows the page's life from the first thing drawn to the delayed close.
 */
#include "snow/mound_overlay.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/headless/virtual_clock.hpp"
#include "support/fake_overlay_windows.hpp"
#include "support/page_calls.hpp"
#include "support/recording_web_view.hpp"
#include "support/tricky_names.hpp"

namespace nivora {
namespace {

// Records from the edges the page receives: left, top, right and bottom.
MoundRecord edges(std::string name, double l, double t, double r, double b) {
    // The box holds a width and a height, so edges 1, 2, 3, 4 become {1, 2, 2, 2}. The calls to
    // the page carry edges again, which is why the expected strings show r as 3 and b as 4.
    return {std::move(name), {l, t, r - l, b - t}};
}

AgedRecord aged(std::string name, double l, double t, double r, double b, double depth) {
    return {edges(std::move(name), l, t, r, b), depth};
}

const MoundRecord kMound = edges("a", 1, 2, 3, 4);

class MoundOverlayTest : public ::testing::Test {
  protected:
    MoundOverlayTest() {
        auto made = std::make_unique<test::FakeOverlayWindow>(Screen{{0, 0, 1440, 900}, {}, 1});
        // Taken before the move, since the overlay owns the window afterwards and the tests still
        // have to look into it.
        window = made.get();
        overlay = std::make_unique<MoundOverlay>(window->screen, std::move(made), clock);
    }
    // A page opened by a mound and ready, its calls so far forgotten.
    test::RecordingWebView& readyPage() {
        // A mound is needed to open the page, and the post makes the overlay send its stored
        // state. Clearing last leaves a test with just the calls it causes itself.
        overlay->setMounds({kMound});
        window->web->post("ready");
        window->web->evaluated.clear();
        return *window->web;
    }
    // Declared before the overlay, which works with this clock, so that it is destroyed after it.
    VirtualClock clock;
    // Owned by the overlay. Its web member is null while no page is open.
    test::FakeOverlayWindow* window;
    std::unique_ptr<MoundOverlay> overlay;
};

// Visibility, icons, settings, pause and empty lists do not open a page, not even after 60
// seconds. The first mound does, and the window comes to the front at once because the earlier
// setVisible(true) was remembered.
TEST_F(MoundOverlayTest, NoPageUntilThereIsSomethingToDraw) {
    overlay->setVisible(true);
    overlay->setMounds({});
    overlay->setAged({});
    overlay->setIcons({edges("", 1, 2, 3, 4)});
    overlay->setSettings({{"snow", 1.8}});
    overlay->setPaused(true);
    clock.advance(60);
    EXPECT_EQ(window->pagesMade, 0);
    EXPECT_FALSE(window->front);
    overlay->setMounds({kMound});
    ASSERT_NE(window->web, nullptr);
    EXPECT_EQ(window->web->loaded, std::vector<std::string>{"app://local/mounds.html"});
    EXPECT_TRUE(window->front);
}

// Of two mound lists set before ready just the second is sent, so "old" does not reach the page. A
// flight is queued, but a dig is not: the expected list has no __dig call.
TEST_F(MoundOverlayTest, NothingIsSentBeforeReadyAndTheLatestAfterIt) {
    overlay->setMounds({edges("old", 1, 2, 3, 4)});
    overlay->setMounds({edges("a", 1, 2, 3, 4)});
    overlay->setAged({aged("b", 5, 6, 7, 8, 0.25)});
    overlay->setIcons({edges("", 1, 2, 3, 4)});
    overlay->setSettings({{"snow", 1.8}});
    overlay->setPaused(true);
    overlay->dig("a", true);
    overlay->evaluate(pageCall("__fly", PageValue::object()));
    test::RecordingWebView* web = window->web;
    ASSERT_NE(web, nullptr);
    EXPECT_EQ(window->pagesMade, 1);
    EXPECT_TRUE(web->evaluated.empty());

    // Another message must not count as the signal, or the state would go to a page that cannot
    // take it yet.
    web->post("something else");
    EXPECT_FALSE(overlay->ready());
    web->post("ready");
    // Comparing the whole list also fixes the order: pause goes first though it was set late, and
    // the flight goes last. Settings that name just snow are filled up with false for smoke, track
    // and train, and icons travel as bare edges without a name.
    EXPECT_EQ(web->evaluated,
              (std::vector<std::string>{
                  "window.__pause(true)",
                  "window.__setMounds([{\"id\":\"a\",\"l\":1,\"t\":2,\"r\":3,\"b\":4}])",
                  "window.__setAged([{\"id\":\"b\",\"l\":5,\"t\":6,\"r\":7,\"b\":8,\"d\":0.25}])",
                  "window.__setSettings({\"smoke\":false,\"snow\":1.8,\"track\":false,"
                  "\"train\":false})",
                  "window.__setIcons([[1,2,3,4]])",
                  "window.__setLanguage({\"lang\":\"en\",\"dir\":\"ltr\",\"title\":"
                  "\"Nivora: snow on the desktop\"})",
                  "window.__fly({})",
              }));
}

// Neither pause nor settings were set, so no call is made for them, while mounds, aged snow and
// icons are sent even as empty lists.
TEST_F(MoundOverlayTest, AFlightAloneOpensThePageAndFliesOnceItIsReady) {
    overlay->evaluate(pageCall("__fly", 1));
    ASSERT_NE(window->web, nullptr);
    window->web->post("ready");
    EXPECT_EQ(window->web->evaluated,
              (std::vector<std::string>{
                  "window.__setMounds([])", "window.__setAged([])", "window.__setIcons([])",
                  "window.__setLanguage({\"lang\":\"en\",\"dir\":\"ltr\",\"title\":"
                  "\"Nivora: snow on the desktop\"})",
                  "window.__fly(1)"}));
}

// The second setAged equals the first and is dropped; the second empty setMounds is sent all the
// same. agedRects returns the names and boxes without the depth.
TEST_F(MoundOverlayTest, AgedSnowIsSentOnlyWhenItChangesMoundsAlways) {
    test::RecordingWebView& web = readyPage();
    const std::vector<AgedRecord> snow{aged("a", 0, 0, 10, 10, 0.5)};
    overlay->setAged(snow);
    overlay->setAged(snow);
    overlay->setMounds({});
    overlay->setMounds({});
    EXPECT_EQ(web.evaluated,
              (std::vector<std::string>{
                  "window.__setAged([{\"id\":\"a\",\"l\":0,\"t\":0,\"r\":10,\"b\":10,\"d\":0.5}])",
                  "window.__setMounds([])",
                  "window.__setMounds([])",
              }));
    EXPECT_EQ(overlay->agedRects(), (std::vector<MoundRecord>{{"a", {0, 0, 10, 10}}}));
}

// Truncation acts on the edges, not on the width: -2.7 becomes -2 and 3.99 becomes 3. Values just
// below zero, such as -0.5 and -1e-9, must come out as 0 without a minus sign. Depths are rounded
// instead, 1.23456 to 1.235.
TEST_F(MoundOverlayTest, CoordinatesTruncateTowardZeroDepthsKeepThreeDecimals) {
    test::RecordingWebView& web = readyPage();
    overlay->setAged({aged("x", -2.7, 3.99, -0.5, 100.5, 1.23456), aged("y", 0, 0, 0, 0, 0.0125)});
    overlay->setMounds({edges("m", -40.9, 0.1, 12345.999, -1e-9)});
    EXPECT_EQ(web.evaluated,
              (std::vector<std::string>{
                  "window.__setAged([{\"id\":\"x\",\"l\":-2,\"t\":3,\"r\":0,\"b\":100,\"d\":1.235},"
                  "{\"id\":\"y\",\"l\":0,\"t\":0,\"r\":0,\"b\":0,\"d\":0.013}])",
                  "window.__setMounds([{\"id\":\"m\",\"l\":-40,\"t\":0,\"r\":12345,\"b\":0}])",
              }));
}

TEST_F(MoundOverlayTest, NamesArriveAsJsonStringsThatReadBackUnchanged) {
    test::RecordingWebView& web = readyPage();
    for (const std::string& name : test::trickyNames) {
        web.evaluated.clear();
        overlay->setMounds({{name, {0, 0, 1, 1}}});
        overlay->dig(name, false);
        overlay->digAged(name, true);
        // The indexing below relies on one call for each of the three requests, in the order they
        // were made.
        ASSERT_EQ(web.evaluated.size(), 3u);
        auto mounds = test::parsePageCall(web.evaluated[0]);
        auto dig = test::parsePageCall(web.evaluated[1]);
        auto digAged = test::parsePageCall(web.evaluated[2]);
        ASSERT_TRUE(mounds && dig && digAged) << name;
        // The first argument is the list of records, so [0][0] is its only record.
        EXPECT_EQ(mounds->arguments[0][0]["id"], name);
        EXPECT_EQ(dig->function, "__dig");
        EXPECT_EQ(dig->arguments, nlohmann::json::array({name, false}));
        EXPECT_EQ(digAged->function, "__digAged");
        EXPECT_EQ(digAged->arguments, nlohmann::json::array({name, true}));
    }
}

// The byte e9 followed by a dot is not valid UTF-8 and is replaced by U+FFFD, the bytes ef bf bd.
// Both calls must replace it alike, or the id in a dig would match no mound on the page.
TEST_F(MoundOverlayTest, ANameThatIsNotUtf8KeepsOneTextForAllCalls) {
    const std::string broken = "caf\xe9.txt";
    test::RecordingWebView& web = readyPage();
    overlay->setMounds({{broken, 0, 0, 1, 1}});
    overlay->dig(broken, true);
    auto mounds = test::parsePageCall(web.evaluated[0]);
    auto dig = test::parsePageCall(web.evaluated[1]);
    ASSERT_TRUE(mounds && dig);
    EXPECT_EQ(dig->arguments[0], "caf\xef\xbf\xbd.txt");
    EXPECT_EQ(mounds->arguments[0][0]["id"], dig->arguments[0]);
}

// On a ready page setPaused(false) is sent though nothing was paused before. Empty settings still
// send the three switches as false, but no snow entry.
TEST_F(MoundOverlayTest, PauseAndSettingsAreSentWhileReady) {
    test::RecordingWebView& web = readyPage();
    overlay->setPaused(false);
    overlay->setSettings({});
    overlay->evaluate(pageCall("__fly", PageValue::array({1})));
    EXPECT_EQ(web.evaluated,
              (std::vector<std::string>{"window.__pause(false)",
                                        "window.__setSettings({\"smoke\":false,\"track\":false,"
                                        "\"train\":false})",
                                        "window.__fly([1])"}));
}

// The page opens with the first thing to draw and closes kCloseDelay seconds after the last
// went; the window is mapped only while a page is open and the wallpaper shows.
TEST(MoundOverlayPage, OpensWithTheFirstThingToDrawAndClosesAfterTheLastWent) {
    using Steps = std::function<void(MoundOverlay&, VirtualClock&)>;
    // Captured by reference in the steps below, which run before this function returns.
    const double delay = MoundOverlay::kCloseDelay;
    const auto fly = [](MoundOverlay& o) { o.evaluate(pageCall("__fly", 1)); };
    // Each case gives its steps and the state expected after them: whether a page is open, whether
    // the window is mapped, and how many pages were made in all. The last number tells a page that
    // was kept from one closed and opened again.
    const struct {
        const char* what;
        Steps steps;
        bool open;
        bool mapped;
        int pages;
    } cases[] = {
        {"nothing to draw", [](MoundOverlay& o, VirtualClock&) { o.setAged({}); }, false, false, 0},
        {"a mound", [&](MoundOverlay& o, VirtualClock&) { o.setMounds({kMound}); }, true, true, 1},
        {"aged snow",
         [](MoundOverlay& o, VirtualClock&) { o.setAged({aged("b", 5, 6, 7, 8, 0.25)}); }, true,
         true, 1},
        {"the last mound gone, not yet the delay",
         [&](MoundOverlay& o, VirtualClock& c) {
             o.setMounds({kMound});
             o.setMounds({});
             c.advance(delay - 1);
         },
         true, true, 1},
        {"the last mound gone, the delay passed",
         [&](MoundOverlay& o, VirtualClock& c) {
             o.setMounds({kMound});
             o.setMounds({});
             c.advance(delay);
         },
         false, false, 1},
        {"reports with nothing to draw do not put the close off",
         [&](MoundOverlay& o, VirtualClock& c) {
             o.setMounds({kMound});
             o.setMounds({});
             // The four quarters add up to one delay. If an empty report restarted the count, the
             // page would still be open at the end; the last reports come when the delay is over
             // and must not open a second page.
             for (int i = 0; i < 4; ++i) {
                 c.advance(delay / 4);
                 o.setMounds({});
                 o.setAged({});
             }
         },
         false, false, 1},
        {"snow back within the delay keeps the page",
         [&](MoundOverlay& o, VirtualClock& c) {
             o.setMounds({kMound});
             o.setMounds({});
             c.advance(delay - 1);
             // The snow returns one second before the close. Two more delays then pass, so a close
             // still pending from the first count would show.
             o.setAged({aged("b", 5, 6, 7, 8, 0.25)});
             c.advance(delay * 2);
         },
         true, true, 1},
        {"snow after a close opens a new page",
         [&](MoundOverlay& o, VirtualClock& c) {
             o.setMounds({kMound});
             o.setMounds({});
             c.advance(delay);
             o.setMounds({kMound});
         },
         true, true, 2},
        {"a flight keeps the page the delay from its start",
         [&](MoundOverlay& o, VirtualClock& c) {
             // Pages in this table are ready on load, so the flight starts at once and the delay
             // counts from here.
             fly(o);
             c.advance(delay - 1);
         },
         true, true, 1},
        {"a flight over, the page closes",
         [&](MoundOverlay& o, VirtualClock& c) {
             fly(o);
             c.advance(delay);
         },
         false, false, 1},
        {"a flight during the close puts it off",
         [&](MoundOverlay& o, VirtualClock& c) {
             o.setMounds({kMound});
             o.setMounds({});
             c.advance(delay - 1);
             // The flight comes at delay - 1 and starts a new count. The clock stops at 2 * delay
             // - 2, one second short of its end.
             fly(o);
             c.advance(delay - 1);
         },
         true, true, 1},
        {"cleared on purpose, the page closes at once",
         [&](MoundOverlay& o, VirtualClock&) {
             o.setMounds({kMound});
             o.setMounds({});
             // Closes without the clock moving, unlike the cases above that wait for the delay.
             o.closeIfEmpty();
         },
         false, false, 1},
        {"cleared with snow left, the page stays",
         [&](MoundOverlay& o, VirtualClock&) {
             o.setMounds({kMound});
             o.closeIfEmpty();
         },
         true, true, 1},
        {"the wallpaper hidden over a mound",
         [&](MoundOverlay& o, VirtualClock&) {
             o.setMounds({kMound});
             // Hiding unmaps the window but keeps the page, so showing it again needs no new load.
             o.setVisible(false);
         },
         true, false, 1},
        {"the wallpaper back over an earlier mound",
         [&](MoundOverlay& o, VirtualClock&) {
             // The mound opens the page while the wallpaper is hidden; mapping waits for
             // setVisible(true).
             o.setVisible(false);
             o.setMounds({kMound});
             o.setVisible(true);
         },
         true, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VirtualClock clock;
        auto window = std::make_unique<test::FakeOverlayWindow>(Screen{{0, 0, 1440, 900}, {}, 1});
        test::FakeOverlayWindow* made = window.get();
        // Has to be set before the steps, as they open the page.
        made->pagesReadyOnLoad = true;
        MoundOverlay overlay(made->screen, std::move(window), clock);
        overlay.setVisible(true);
        c.steps(overlay, clock);
        EXPECT_EQ(overlay.open(), c.open);
        // The overlay's own answer and the window's page must agree, so a page left behind after a
        // close would fail here.
        EXPECT_EQ(made->web != nullptr, c.open);
        EXPECT_EQ(made->front, c.mapped);
        EXPECT_EQ(made->pagesMade, c.pages);
    }
}

// The page may take long to load: a flight asked for meanwhile is kept, and the close counts
// from when it flies.
TEST(MoundOverlayPage, AFlightBeforeReadyFliesOnceReadyAndTheCloseCountsFromThen) {
    VirtualClock clock;
    auto window = std::make_unique<test::FakeOverlayWindow>(Screen{{0, 0, 1440, 900}, {}, 1});
    test::FakeOverlayWindow* made = window.get();
    MoundOverlay overlay(made->screen, std::move(window), clock);
    overlay.setMounds({kMound});
    overlay.setMounds({});
    overlay.evaluate(pageCall("__fly", 2));
    // Twice the delay passes with the flight still waiting. The mounds are gone, so the queued
    // flight alone holds the page open.
    clock.advance(MoundOverlay::kCloseDelay * 2);
    ASSERT_NE(made->web, nullptr) << "closed before the flight flew";
    made->web->post("ready");
    EXPECT_EQ(made->web->evaluated.back(), "window.__fly(2)");
    // The count began at ready: the page is open one second before the delay is over and closed
    // when it is reached.
    clock.advance(MoundOverlay::kCloseDelay - 1);
    EXPECT_TRUE(overlay.open());
    clock.advance(1);
    EXPECT_FALSE(overlay.open());
}

}  // namespace
}  // namespace nivora
