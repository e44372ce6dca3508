// The "app" scheme as the web views see it: what a page gets back for each kind of path.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <nlohmann/json.hpp>

#include "page_driver.hpp"
#include "support/temp_dir.hpp"

namespace nivora::test {

namespace {

// Serves a small temporary folder through a real engine and lets a page fetch from it, so that
// status, headers and body are judged as a page sees them. The fixture builds folder, asset
// handler and engine once for the whole suite, and each test opens its own page on that engine.
// Fetches go through the probe function of this page, so a test must open probe.html before it
// calls fetch.
const char* kProbe = R"(<!doctype html><script>
window.addEventListener('load', () => window.webkit.messageHandlers.gm.postMessage('ready'));
async function probe(url) {
  try {
    const r = await fetch(url);
    const body = await r.text();
    return {status: r.status, type: r.headers.get('content-type'), length: r.headers.get('content-length'),
            cache: r.headers.get('cache-control'), body: body};
  } catch (e) {
    return {status: -1, error: String(e)};
  }
}
</script>)";

class Scheme : public ::testing::Test {
  protected:
    // Runs once before the first test. The engine needs GTK started and a handler, and the handler
    // needs the folder, which fixes the order.
    static void SetUpTestSuite() {
        startGtk();
        folder = new TempDir;
        // This file really exists beside the served folder, so a 404 for it shows that the way out
        // is closed and not that the file is absent.
        folder->write("outside/secret.txt", "secret");
        folder->write("web/probe.html", kProbe);
        // Posts "flat" besides "ready", because the probe page says "ready" as well and the two
        // could not be told apart by that alone.
        folder->write("web/flat.html",
                      "<script>window.webkit.messageHandlers.gm.postMessage('ready');"
                      "window.webkit.messageHandlers.gm.postMessage('flat')</script>");
        folder->write("web/assets/winterland/scenes/kelp.webp", "RIFFkelp");
        folder->write("web/assets/SHOUT.WEBP", "RIFFshout");
        folder->write("web/LICENSE", "plain");
        folder->write("web/dir/inner.css", "a{}");
        // Two links inside the served folder lead outside it, one to a folder and one to a file.
        std::filesystem::create_symlink(folder->path() / "outside",
                                        folder->path() / "web" / "escape");
        std::filesystem::create_symlink(folder->path() / "outside" / "secret.txt",
                                        folder->path() / "web" / "secret.txt");
        assets = new AssetHandler(folder->path() / "web");
        engine = new WebKitEngine(*assets);
    }
    // Takes things down in the reverse order: the engine was built on the handler, and the handler
    // on the folder.
    static void TearDownTestSuite() {
        delete engine;
        delete assets;
        delete folder;
    }

    // What a fetch from a page of the scheme answers.
    nlohmann::json fetch(PageDriver& page, const std::string& url) {
        // Remembers where the new messages begin, so the answer to an earlier fetch is not read
        // again. The address is pasted between single quotes and must not contain one. The result
        // is null when no answer comes within 30 seconds.
        size_t from = page.messages().size();
        page.view().evaluate("probe('" + url +
                             "').then((r) => window.webkit.messageHandlers.gm.postMessage("
                             "'probe:' + JSON.stringify(r)))");
        nlohmann::json answer;
        runUntil(
            [&] {
                for (size_t i = from; i < page.messages().size(); ++i)
                    if (page.messages()[i].rfind("probe:", 0) == 0) {
                        answer = nlohmann::json::parse(page.messages()[i].substr(6));
                        return true;
                    }
                return false;
            },
            30);
        return answer;
    }

    static TempDir* folder;
    static AssetHandler* assets;
    static WebKitEngine* engine;
};

TempDir* Scheme::folder;
AssetHandler* Scheme::assets;
WebKitEngine* Scheme::engine;

TEST_F(Scheme, PagesSeeTypeLengthAndNoCaching) {
    PageDriver page(*engine, false);
    ASSERT_TRUE(page.open("app://local/probe.html"));
    struct Case {
        const char* url;
        const char* type;
        const char* body;
    };
    // The cases cover an ending in capitals, a file without an ending, a path that goes up and
    // down again inside the folder, and the bare root. The root has no body to compare, so its
    // null skips the checks of text and length.
    for (const Case& c : {
             Case{"app://local/assets/winterland/scenes/kelp.webp", "image/webp", "RIFFkelp"},
             Case{"app://local/assets/SHOUT.WEBP", "image/webp", "RIFFshout"},
             Case{"app://local/LICENSE", "application/octet-stream", "plain"},
             Case{"app://local/dir/../dir/inner.css", "text/css; charset=utf-8", "a{}"},
             Case{"app://local/", "text/html; charset=utf-8", nullptr},
         }) {
        auto r = fetch(page, c.url);
        EXPECT_EQ(r.value("status", 0), 200) << c.url << " " << r.dump();
        EXPECT_EQ(r.value("type", ""), c.type) << c.url;
        EXPECT_EQ(r.value("cache", ""), "no-store") << c.url;
        if (c.body) {
            EXPECT_EQ(r.value("body", ""), c.body) << c.url;
            // Headers are text, so the length is compared as text: "RIFFkelp" has 8 bytes and must
            // give "8".
            EXPECT_EQ(r.value("length", ""), std::to_string(strlen(c.body))) << c.url;
        }
    }
}

TEST_F(Scheme, WhatLeadsOutOrIsMissingIsAnEmpty404) {
    PageDriver page(*engine, false);
    ASSERT_TRUE(page.open("app://local/probe.html"));
    // Besides a missing file these are ways out by "..", by a linked folder and by a linked file,
    // then encoded slashes, and a folder in place of a file. "dir%2finner.css" would name an
    // existing file if the encoded slash were taken as a separator, and it must be refused all the
    // same.
    for (const char* url : {
             "app://local/missing.png",
             "app://local/../outside/secret.txt",
             "app://local/escape/secret.txt",
             "app://local/secret.txt",
             "app://local/dir%2F..%2F..%2Foutside%2Fsecret.txt",
             "app://local/dir%2finner.css",
             "app://local/dir",
         }) {
        auto r = fetch(page, url);
        // A fetch that fails altogether gives status -1 from the probe, so 404 here means that a
        // real answer came back.
        EXPECT_EQ(r.value("status", 0), 404) << url << " " << r.dump();
        // The default "?" makes an answer without a body field fail, where an empty default would
        // let it pass.
        EXPECT_EQ(r.value("body", "?"), "") << url;
    }
}

TEST_F(Scheme, AnEmptyPathIsTheFlatPageAndTheHostIsNotLookedAt) {
    PageDriver page(*engine, false);
    ASSERT_TRUE(page.open("app://local/"));
    // Searches the whole list each time, since "flat" is posted after the "ready" that open waits
    // for and may arrive a little later.
    auto sawFlat = [&] {
        const auto& m = page.messages();
        return std::find(m.begin(), m.end(), "flat") != m.end();
    };
    EXPECT_TRUE(runUntil(sawFlat, 10));
    // probe.html exists in the folder, so its "ready" under another host name shows that the path
    // alone decides.
    EXPECT_TRUE(page.open("app://elsewhere/probe.html"));
}

}  // namespace

}  // namespace nivora::test
