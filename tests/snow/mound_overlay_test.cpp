/*
 * Drives a mound overlay through a web view that records scripts, and compares the exact
 * JavaScript text the page would run. The test plays the page's part by posting messages, so it
 * decides when the page reports ready: state set earlier is held back until then, and later calls
 * go straight through. Several tests therefore post "ready", clear the recorded scripts and check
 * what a short run of setters produced, in order. The window test at the end looks at whether a
 * fake window is shown instead of at scripts.
 */
#include "snow/mound_overlay.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "support/fake_overlay_windows.hpp"
#include "support/page_calls.hpp"
#include "support/recording_web_view.hpp"
#include "support/tricky_names.hpp"

namespace nivora {
namespace {

// Records from the edges the page receives: left, top, right and bottom.
MoundRecord edges(std::string name, double l, double t, double r, double b) {
    // A record stores origin and size, so the edges 1, 2, 3, 4 become the box {1, 2, 2, 2}. The
    // overlay turns it back into edges when it writes l, t, r and b.
    return {std::move(name), {l, t, r - l, b - t}};
}

AgedRecord aged(std::string name, double l, double t, double r, double b, double depth) {
    return {edges(std::move(name), l, t, r, b), depth};
}

class MoundOverlayTest : public ::testing::Test {
  protected:
    MoundOverlayTest() {
        auto view = std::make_unique<test::RecordingWebView>();
        // The raw pointer is taken before the move, since the view then belongs to the overlay. It
        // must not be used after the overlay is gone.
        web = view.get();
        overlay = std::make_unique<MoundOverlay>(Screen{{0, 0, 1440, 900}, {}, 1}, std::move(view));
    }
    test::RecordingWebView* web;
    std::unique_ptr<MoundOverlay> overlay;
};

TEST_F(MoundOverlayTest, LoadsThePage) {
    EXPECT_EQ(web->loaded, std::vector<std::string>{"app://local/mounds.html"});
}

// Lists, settings and the pause flag are state: the last value of each is kept, so "old" never
// reaches the page. The dig and the __fly call are one-off actions; made before ready they are
// dropped, not queued. The replay has its own order: pause comes first although it was set late,
// and settings go before icons.
TEST_F(MoundOverlayTest, NothingIsSentBeforeReadyAndTheLatestAfterIt) {
    overlay->setMounds({edges("old", 1, 2, 3, 4)});
    overlay->setMounds({edges("a", 1, 2, 3, 4)});
    overlay->setAged({aged("b", 5, 6, 7, 8, 0.25)});
    overlay->setIcons({edges("", 1, 2, 3, 4)});
    overlay->setSettings({{"snow", 1.8}});
    overlay->setPaused(true);
    overlay->dig("a", true);
    overlay->evaluate(pageCall("__fly", PageValue::object()));
    EXPECT_TRUE(web->evaluated.empty());

    // A message other than "ready" must leave the overlay waiting.
    web->post("something else");
    EXPECT_FALSE(overlay->ready());
    web->post("ready");
    EXPECT_EQ(web->evaluated,
              (std::vector<std::string>{
                  "window.__pause(true)",
                  "window.__setMounds([{\"id\":\"a\",\"l\":1,\"t\":2,\"r\":3,\"b\":4}])",
                  "window.__setAged([{\"id\":\"b\",\"l\":5,\"t\":6,\"r\":7,\"b\":8,\"d\":0.25}])",
                  "window.__setSettings({\"smoke\":false,\"snow\":1.8,\"track\":false,"
                  "\"train\":false})",
                  "window.__setIcons([[1,2,3,4]])",
              }));
}

// The three lists go out even when empty, while pause and settings are left out until they have
// been set once.
TEST_F(MoundOverlayTest, ReadyWithNothingStoredSendsEmptyLists) {
    web->post("ready");
    EXPECT_EQ(web->evaluated,
              (std::vector<std::string>{"window.__setMounds([])", "window.__setAged([])",
                                        "window.__setIcons([])"}));
}

TEST_F(MoundOverlayTest, AgedSnowIsSentOnlyWhenItChangesMoundsAlways) {
    web->post("ready");
    web->evaluated.clear();
    const std::vector<AgedRecord> snow{aged("a", 0, 0, 10, 10, 0.5)};
    overlay->setAged(snow);
    overlay->setAged(snow);
    // Two equal lists, even empty ones, still make two calls. Aged snow above made one call out of
    // two, because the second list equals the first.
    overlay->setMounds({});
    overlay->setMounds({});
    EXPECT_EQ(web->evaluated,
              (std::vector<std::string>{
                  "window.__setAged([{\"id\":\"a\",\"l\":0,\"t\":0,\"r\":10,\"b\":10,\"d\":0.5}])",
                  "window.__setMounds([])",
                  "window.__setMounds([])",
              }));
    EXPECT_EQ(overlay->agedRects(), (std::vector<MoundRecord>{{"a", {0, 0, 10, 10}}}));
}

TEST_F(MoundOverlayTest, CoordinatesTruncateTowardZeroDepthsKeepThreeDecimals) {
    web->post("ready");
    web->evaluated.clear();
    // Truncation differs from rounding down for negative edges: -2.7 gives -2, not -3, and -0.5
    // gives a plain 0, not -1 or -0. Depths are rounded, not cut: 1.23456 becomes 1.235 and 0.0125
    // becomes 0.013.
    overlay->setAged({aged("x", -2.7, 3.99, -0.5, 100.5, 1.23456), aged("y", 0, 0, 0, 0, 0.0125)});
    overlay->setMounds({edges("m", -40.9, 0.1, 12345.999, -1e-9)});
    EXPECT_EQ(web->evaluated,
              (std::vector<std::string>{
                  "window.__setAged([{\"id\":\"x\",\"l\":-2,\"t\":3,\"r\":0,\"b\":100,\"d\":1.235},"
                  "{\"id\":\"y\",\"l\":0,\"t\":0,\"r\":0,\"b\":0,\"d\":0.013}])",
                  "window.__setMounds([{\"id\":\"m\",\"l\":-40,\"t\":0,\"r\":12345,\"b\":0}])",
              }));
}

TEST_F(MoundOverlayTest, NamesArriveAsJsonStringsThatReadBackUnchanged) {
    web->post("ready");
    for (const std::string& name : test::trickyNames) {
        // Clearing in each round keeps the indexes below valid: 0 is the mounds call, 1 the dig
        // and 2 the aged dig.
        web->evaluated.clear();
        overlay->setMounds({{name, {0, 0, 1, 1}}});
        overlay->dig(name, false);
        overlay->digAged(name, true);
        ASSERT_EQ(web->evaluated.size(), 3u);
        auto mounds = test::parsePageCall(web->evaluated[0]);
        auto dig = test::parsePageCall(web->evaluated[1]);
        auto digAged = test::parsePageCall(web->evaluated[2]);
        // This has to be a fatal check, as the lines after it dereference all three results.
        ASSERT_TRUE(mounds && dig && digAged) << name;
        EXPECT_EQ(mounds->arguments[0][0]["id"], name);
        EXPECT_EQ(dig->function, "__dig");
        EXPECT_EQ(dig->arguments, nlohmann::json::array({name, false}));
        EXPECT_EQ(digAged->function, "__digAged");
        EXPECT_EQ(digAged->arguments, nlohmann::json::array({name, true}));
    }
}

TEST_F(MoundOverlayTest, ANameThatIsNotUtf8KeepsOneTextForAllCalls) {
    // The byte e9 opens a three-byte UTF-8 sequence, but a dot follows, so it is replaced by
    // U+FFFD, the bytes ef bf bd. Both calls must make the same replacement, or the id in the dig
    // would not match the id of the mound.
    const std::string broken = "caf\xe9.txt";
    web->post("ready");
    web->evaluated.clear();
    overlay->setMounds({{broken, 0, 0, 1, 1}});
    overlay->dig(broken, true);
    auto mounds = test::parsePageCall(web->evaluated[0]);
    auto dig = test::parsePageCall(web->evaluated[1]);
    ASSERT_TRUE(mounds && dig);
    EXPECT_EQ(dig->arguments[0], "caf\xef\xbf\xbd.txt");
    EXPECT_EQ(mounds->arguments[0][0]["id"], dig->arguments[0]);
}

TEST_F(MoundOverlayTest, PauseAndSettingsAreSentWhileReady) {
    web->post("ready");
    web->evaluated.clear();
    // Once the page is ready, setting a value sends it even if it changes nothing: the overlay was
    // not paused before. Empty settings still list the three switches as false, while "snow"
    // appears only when it is set.
    overlay->setPaused(false);
    overlay->setSettings({});
    overlay->evaluate(pageCall("__fly", PageValue::array({1})));
    EXPECT_EQ(web->evaluated,
              (std::vector<std::string>{"window.__pause(false)",
                                        "window.__setSettings({\"smoke\":false,\"track\":false,"
                                        "\"train\":false})",
                                        "window.__fly([1])"}));
}

// The window is mapped only while the wallpaper shows, and only from the first thing the page
// has to draw on: until then WebKit keeps no compositor for the page.
TEST(MoundOverlayWindow, MappedFromTheFirstThingToDrawWhileTheWallpaperShows) {
    using Steps = std::function<void(MoundOverlay&)>;
    const MoundRecord mound = edges("a", 1, 2, 3, 4);
    const struct {
        const char* what;
        Steps steps;
        bool mapped;
    } cases[] = {
        {"nothing to draw",
         [](MoundOverlay& o) {
             // Setting empty lists does not count as something to draw, so the window stays
             // unmapped although the wallpaper shows.
             o.setVisible(true);
             o.setMounds({});
             o.setAged({});
         },
         false},
        {"a mound",
         [&](MoundOverlay& o) {
             o.setVisible(true);
             o.setMounds({mound});
         },
         true},
        {"aged snow",
         [](MoundOverlay& o) {
             o.setVisible(true);
             o.setAged({aged("b", 5, 6, 7, 8, 0.25)});
         },
         true},
        {"a flight",
         [](MoundOverlay& o) {
             o.setVisible(true);
             o.evaluate(pageCall("__fly", 1));
         },
         true},
        {"the last mound gone",
         [&](MoundOverlay& o) {
             o.setVisible(true);
             o.setMounds({mound});
             // Losing the last mound does not unmap the window again.
             o.setMounds({});
         },
         true},
        {"the wallpaper hidden",
         [&](MoundOverlay& o) {
             o.setVisible(true);
             o.setMounds({mound});
             o.setVisible(false);
         },
         false},
        {"a mound while the wallpaper is hidden",
         [&](MoundOverlay& o) {
             o.setVisible(false);
             o.setMounds({mound});
         },
         false},
        {"the wallpaper back over an earlier mound",
         [&](MoundOverlay& o) {
             o.setVisible(false);
             // The mound set while hidden is remembered, so showing the wallpaper is enough to map
             // the window without another call.
             o.setMounds({mound});
             o.setVisible(true);
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto window = std::make_unique<test::FakeOverlayWindow>(Screen{{0, 0, 1440, 900}, {}, 1});
        test::FakeOverlayWindow* made = window.get();
        auto web = window->makeWebView();
        // The screen is read through the raw pointer because the order in which arguments are
        // evaluated is not fixed, and the unique pointer may already be empty. The web view is
        // made beforehand for the same reason.
        MoundOverlay overlay(made->screen, std::move(web), std::move(window));
        made->web->post("ready");
        c.steps(overlay);
        EXPECT_EQ(made->front, c.mapped);
    }
}

}  // namespace
}  // namespace nivora
