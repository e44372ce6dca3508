#include "wallpaper/asset_handler.hpp"

#include <gtest/gtest.h>

#include <cstring>

#include "support/temp_dir.hpp"

namespace nivora {

namespace fs = std::filesystem;

class AssetHandlerTest : public ::testing::Test {
  protected:
    AssetHandlerTest() {
        folder.write("outside/secret.txt", "secret");
        folder.write("web/flat.html", "<p>flat</p>");
        folder.write("web/assets/winterland/scenes/kelp.webp", "RIFFkelp");
        folder.write("web/assets/SHOUT.WEBP", "RIFFshout");
        folder.write("web/js/contract.js", "x()");
        folder.write("web/LICENSE", "plain");
        folder.write("web/dir/inner.css", "a{}");
        fs::create_symlink(folder / "outside", folder / "web" / "escape");
        fs::create_symlink(folder / "outside" / "secret.txt", folder / "web" / "secret.txt");
        // This link stays under the root, so pictures/SHOUT.WEBP is served where the two links
        // above are refused: what counts is where a link ends, not that it is one.
        fs::create_symlink(folder / "web" / "assets", folder / "web" / "pictures");
    }

    test::TempDir folder;
    // Members are initialised before the constructor body runs, so the handler gets its root
    // before the body has written a file there and must still find what is added later. It also
    // has to stay below folder, whose path it is built from.
    AssetHandler handler{folder / "web"};
};

struct Served {
    const char* url;
    const char* body;
    const char* type;
};

TEST_F(AssetHandlerTest, ServesFilesInsideTheRootWithTheirType) {
    // The host other finds the same files as local, the query and fragment are cut off, and
    // escapes are decoded before the lookup: %64ir/inner%2Ecss becomes dir/inner.css. An empty
    // path serves flat.html.
    const Served cases[] = {
        {"app://local/", "<p>flat</p>", "text/html; charset=utf-8"},
        {"app://local", "<p>flat</p>", "text/html; charset=utf-8"},
        {"app://local/assets/winterland/scenes/kelp.webp", "RIFFkelp", "image/webp"},
        {"app://local/assets/SHOUT.WEBP", "RIFFshout", "image/webp"},
        {"app://local/js/contract.js?v=2#top", "x()", "text/javascript; charset=utf-8"},
        {"app://other/flat.html", "<p>flat</p>", "text/html; charset=utf-8"},
        {"app://local/LICENSE", "plain", "application/octet-stream"},
        {"app://local/dir/../flat.html", "<p>flat</p>", "text/html; charset=utf-8"},
        {"app://local/./dir/./inner.css", "a{}", "text/css; charset=utf-8"},
        {"app://local/%64ir/inner%2Ecss", "a{}", "text/css; charset=utf-8"},
        {"app://local/pictures/SHOUT.WEBP", "RIFFshout", "image/webp"},
    };
    for (const auto& c : cases) {
        auto response = handler.respond(c.url);
        EXPECT_EQ(response.status, 200) << c.url;
        EXPECT_EQ(response.body, c.body) << c.url;
        EXPECT_EQ(response.contentType, c.type) << c.url;
        using Headers = std::vector<std::pair<std::string, std::string>>;
        // Compared as an ordered list, so a header added, dropped or moved fails too. The length
        // is the body's byte count: 11 for the flat page.
        EXPECT_EQ(response.headers, (Headers{{"Content-Type", c.type},
                                             {"Content-Length", std::to_string(strlen(c.body))},
                                             {"Cache-Control", "no-store"}}))
            << c.url;
    }
}

TEST_F(AssetHandlerTest, RefusesWhatIsMissingOrLeadsOut) {
    // dir%2finner.css would decode to a file that exists, so its refusal shows that an encoded
    // separator is rejected as such, not for where it leads.
    for (const char* url : {
             "app://local/missing.html",
             "app://local/dir",                    // a folder is no file
             "app://local/../outside/secret.txt",  // climbs out
             "app://local/dir/../../outside/secret.txt",
             "app://local/../web/flat.html",  // out and back in is still out
             "app://local/%2e%2e/outside/secret.txt",
             "app://local/escape/secret.txt",                   // a linked folder pointing out
             "app://local/secret.txt",                          // a linked file pointing out
             "app://local/dir%2F..%2F..%2Foutside/secret.txt",  // encoded separators
             "app://local/dir%2finner.css", "app://local/dir%5Cinner.css",
             "app://local/flat.html%00.png",
             "app://local/flat%2",  // a broken escape
         }) {
        auto response = handler.respond(url);
        EXPECT_EQ(response.status, 404) << url;
        EXPECT_TRUE(response.body.empty()) << url;
        EXPECT_TRUE(response.headers.empty()) << url;
        EXPECT_TRUE(response.contentType.empty()) << url;
    }
}

TEST(AssetHandlerTypes, ByExtensionInAnyCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"a.html", "text/html; charset=utf-8"},
        {"a.HTML", "text/html; charset=utf-8"},
        {"a.js", "text/javascript; charset=utf-8"},
        {"a.mjs", "text/javascript; charset=utf-8"},
        {"a.json", "application/json; charset=utf-8"},
        {"a.css", "text/css; charset=utf-8"},
        {"a.png", "image/png"},
        {"a.webp", "image/webp"},
        {"a.jpg", "image/jpeg"},
        {"a.JPeG", "image/jpeg"},
        {"a.svg", "application/octet-stream"},
        {"noext", "application/octet-stream"},
        {".html", "application/octet-stream"},  // a dot file has no extension
    };
    for (const auto& [name, type] : cases)
        EXPECT_EQ(AssetHandler::contentTypeFor(name), type) << name;
}

TEST(AssetHandlerRoot, AMissingRootServesNothing) {
    test::TempDir folder;
    AssetHandler handler(folder / "absent");
    EXPECT_EQ(handler.respond("app://local/").status, 404);
}

}  // namespace nivora
