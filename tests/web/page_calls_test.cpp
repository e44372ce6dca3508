// Every page call the program makes, made by the real program parts into real pages: texts with
// quotes, backslashes, line breaks and the line and paragraph separators arrive unchanged.
#include <gtest/gtest.h>
#include <webkit2/webkit2.h>

#include <nlohmann/json.hpp>

#include "page_driver.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "snow/mound_overlay.hpp"
#include "support/desktop_icons.hpp"
#include "support/fixed_screens.hpp"
#include "support/session_language.hpp"
#include "support/tricky_names.hpp"
#include "tidy/fly_message.hpp"
#include "wallpaper/wallpaper_window.hpp"

namespace nivora::test {
namespace {

// Lets the real wallpaper window and mound overlay talk to a live page and compares what the
// page's functions receive with what the C++ methods were given. The window classes here all hand
// out a DrivenWebView, so loads, scripts and message handlers end at one PageDriver. A test first
// waits for the page's ready, then wraps its functions, makes the calls and reads the recorded
// arguments back. The language test reads the document itself instead. In this text, a word after
// a hex escape must not begin with a hex digit, or the escape would swallow it.
const std::string kTricky =
    "it's \"quoted\" \\ back\\slash\nline\r\tend \xE2\x80\xA8line\xE2\x80\xA9para </script> ${x}`";

// The driver's page as the program's web view.
class DrivenWebView : public WebView {
  public:
    // Only a reference is kept, so the driver must outlive the view; the tests declare the driver
    // before the window or overlay for that reason.
    explicit DrivenWebView(PageDriver& page) : page_(page) {}
    // Does not wait as PageDriver::open does, which is why the tests call waitReady themselves.
    void load(const std::string& url) override { page_.view().load(url); }
    void evaluate(const std::string& script) override { page_.view().evaluate(script); }
    // Fills the driver's one listener slot, so a second handler replaces the first. The driver
    // notes each message before passing it on, so readyCount still works.
    void onMessage(std::function<void(const std::string&)> handler) override {
        page_.onMessage(std::move(handler));
    }

  private:
    PageDriver& page_;
};

// An overlay window whose pages are the driver's page.
class PageOverlayWindow : public OverlayWindow {
  public:
    explicit PageOverlayWindow(PageDriver& page) : page_(page) {}
    void show() override {}
    void hide() override {}
    std::unique_ptr<WebView> makeWebView() override {
        return std::make_unique<DrivenWebView>(page_);
    }
    void setInputArea(const std::optional<Rect>&) override {}
    void onClick(std::function<void()>) override {}

  private:
    PageDriver& page_;
};

// Desktop windows whose only content is the driver's page.
class PageWindows : public DesktopWindows {
  public:
    explicit PageWindows(PageDriver& page) : page_(page) {}
    std::unique_ptr<DesktopWindow> create(const Screen&) override {
        return std::make_unique<Window>(page_);
    }

  private:
    struct Window : DesktopWindow {
        explicit Window(PageDriver& driver) : page(driver) {}
        void show() override {}
        void hide() override {}
        void showStill(DrawablePixels) override {}
        void dropStill() override {}
        // Only looks drawn by a page can run in this window; asking for a Gpu gets an error value.
        Expected<std::unique_ptr<Gpu>> makeGpu() override { return fail("pages only"); }
        std::unique_ptr<WebView> makeWebView() override {
            return std::make_unique<DrivenWebView>(page);
        }
        void onOcclusionChange(std::function<void(bool)>) override {}
        PageDriver& page;
    };
    PageDriver& page_;
};

// Records the arguments of every page function called from now on, as the page received them.
void spyOnCalls(PageDriver& page) {
    // The list's own name matches the prefix, but it is no function and is passed over. Wrappers
    // still call the page's function. Arguments are held as live objects until seenCalls turns
    // them into text. Loading a page again would drop the wrappers, so this belongs after the
    // page's ready.
    page.call(R"JS(window.__seen = [];
        for (const name of Object.keys(window)) {
          const f = window[name];
          if (!name.startsWith('__') || name.startsWith('__nv') || typeof f !== 'function') continue;
          window[name] = function (...args) { window.__seen.push([name, args]); return f.apply(this, args); };
        })JS");
    page.sync();
}

// The calls seen, function by function: the arguments of the last call of each.
std::map<std::string, nlohmann::json> seenCalls(PageDriver& page) {
    page.sync();
    // The last argument turns exceptions off: text that is not JSON gives a discarded value, which
    // the array check below turns into an empty map.
    auto seen = nlohmann::json::parse(page.ask("JSON.stringify(window.__seen)"), nullptr, false);
    std::map<std::string, nlohmann::json> calls;
    if (!seen.is_array()) return calls;
    // Each entry is [name, args], and a later one overwrites an earlier one. A function never
    // called has no entry, so indexing the map in a test yields null and the comparison fails.
    for (const auto& call : seen) calls[call[0].get<std::string>()] = call[1];
    return calls;
}

bool waitReady(PageDriver& page) {
    return runUntil([&] { return page.readyCount() > 0; }, 60);
}

TEST(PageCalls, EveryWallpaperCallCarriesTextsUnchanged) {
    PageDriver page(sharedEngine(), false);
    PageWindows windows(page);
    FixedScreens screens;
    VirtualClock clock;
    WallpaperContext context{windows, clock, clock, "/nowhere", "christmas", false, {}};
    WallpaperWindow window(context, screens.screens.front(), screens.screens.front(), -1, "winter");
    ASSERT_TRUE(waitReady(page));
    spyOnCalls(page);

    window.setSeason(kTricky);
    window.setWeather(kTricky);
    window.setNames(trickyNames);
    window.setShelves(PageValue::array({PageValue{{"id", kTricky}, {"name", kTricky}}}));
    window.setSettings({{"scene", kTricky}});
    IconModel icons;
    icons.publish({test::iconAt(kTricky, {100, 100}, 3)}, 64);
    window.update(icons);
    window.setTime(7.5);
    window.setMess(0.25);
    window.shake();
    window.setForced(true);

    auto calls = seenCalls(page);
    EXPECT_EQ(calls["__setSeason"], nlohmann::json::array({kTricky}));
    EXPECT_EQ(calls["__setWeather"], nlohmann::json::array({kTricky}));
    EXPECT_EQ(calls["__setNames"], nlohmann::json::array({trickyNames}));
    EXPECT_EQ(calls["__setShelves"][0][0]["id"], kTricky);
    EXPECT_EQ(calls["__setShelves"][0][0]["name"], kTricky);
    EXPECT_EQ(calls["__setSettings"][0]["scene"], kTricky);
    EXPECT_EQ(calls["__icons"][2], nlohmann::json::array({kTricky}));
    EXPECT_EQ(calls["__setTime"], nlohmann::json::array({7.5}));
    EXPECT_EQ(calls["__setMess"], nlohmann::json::array({0.25}));
    // A call without arguments gives an empty array and a call never made gives null, so this also
    // proves that the shake arrived.
    EXPECT_EQ(calls["__shake"], nlohmann::json::array());
    // This is what setForced(true) sends: the page knows it only as a pause.
    EXPECT_EQ(calls["__pause"], nlohmann::json::array({true}));
    EXPECT_EQ(page.errors(), std::vector<std::string>{});
}

TEST(PageCalls, EveryOverlayCallCarriesTextsUnchanged) {
    PageDriver page(sharedEngine(), true);
    VirtualClock clock;
    MoundOverlay overlay(FixedScreens().screens.front(), std::make_unique<PageOverlayWindow>(page),
                         clock);
    // Made before the spy is in place; the mounds compared below come from the later call with
    // kTricky.
    overlay.setMounds({{"opens the page", {0, 0, 1, 1}}});
    ASSERT_TRUE(waitReady(page));
    spyOnCalls(page);

    overlay.setMounds({{kTricky, {10, 10, 100, 100}}});
    overlay.setAged({{{kTricky, {200, 10, 100, 100}}, 0.5}});
    overlay.setIcons({{kTricky, {1, 2, 2, 2}}});
    overlay.setSettings({{"scene", kTricky}});
    overlay.dig(kTricky, true);
    overlay.digAged(kTricky, false);
    overlay.evaluate(flyMessage({{kTricky, 50, 60, "data:image/png;base64,AAAA"}}, 64, 5, 6));
    overlay.setPaused(true);

    auto calls = seenCalls(page);
    EXPECT_EQ(calls["__setMounds"][0][0]["id"], kTricky);
    EXPECT_EQ(calls["__setAged"][0][0]["id"], kTricky);
    EXPECT_EQ(calls["__setAged"][0][0]["d"], 0.5);
    // The page gets edges instead of sizes, and no id: left 1, top 2, width 2, height 2 becomes 1,
    // 2, 1 + 2 = 3, 2 + 2 = 4.
    EXPECT_EQ(calls["__setIcons"], nlohmann::json::parse("[[[1,2,3,4]]]"));
    EXPECT_EQ(calls["__setSettings"][0]["scene"], kTricky);
    EXPECT_EQ(calls["__dig"], nlohmann::json::array({kTricky, true}));
    EXPECT_EQ(calls["__digAged"], nlohmann::json::array({kTricky, false}));
    EXPECT_EQ(calls["__fly"][0]["icons"][0]["name"], kTricky);
    // The page writes 5.0 back as 5; the JSON library compares numbers by value, so integer and
    // double match.
    EXPECT_EQ(calls["__fly"][0]["tx"], 5.0);
    EXPECT_EQ(calls["__pause"], nlohmann::json::array({true}));
    EXPECT_EQ(page.errors(), std::vector<std::string>{});
}

// In a German session the look's page is a German document: its language and title, which the
// web view hands to assistive technologies. What is not a language tag leaves the tag as it was.
TEST(PageCalls, TheLookPageIsADocumentInTheUsersLanguage) {
    // Declared first, so the language is set before the window makes its page and lasts until both
    // are gone.
    SessionLanguage german("de");
    PageDriver page(sharedEngine(), false);
    PageWindows windows(page);
    FixedScreens screens;
    VirtualClock clock;
    WallpaperContext context{windows, clock, clock, "/nowhere", "christmas", false, {}};
    WallpaperWindow window(context, screens.screens.front(), screens.screens.front(), -1, "beach");
    ASSERT_TRUE(waitReady(page));
    const auto title = [&] {
        // WebKit returns null while the page has no title, and a std::string must not be built
        // from null.
        const char* shown = webkit_web_view_get_title(page.webView());
        return std::string(shown ? shown : "");
    };
    EXPECT_TRUE(runUntil([&] { return title() == "Nivora: Strand"; }, 30)) << title();
    EXPECT_EQ(page.ask("document.documentElement.lang"), "de");
    EXPECT_EQ(page.ask("document.documentElement.dir"), "ltr");

    // The quote and the text after it make lang no language tag, and sideways is no text
    // direction, so the checks below expect the earlier values.
    page.call(R"JS(__setLanguage({lang: 'de" onload="x', dir: 'sideways', title: ''}))JS");
    EXPECT_EQ(page.ask("document.documentElement.lang"), "de");
    EXPECT_EQ(page.ask("document.documentElement.dir"), "ltr");
    EXPECT_EQ(title(), "Nivora: Strand");
    EXPECT_EQ(page.errors(), std::vector<std::string>{});
}
}  // namespace
}  // namespace nivora::test
