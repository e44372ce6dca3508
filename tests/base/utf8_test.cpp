/*
 * Checks that shownName replaces direction embeddings, overrides and isolates, and bytes that are
 * not valid UTF-8, with U+FFFD, leaving other text unchanged.
 */
#include "base/utf8.hpp"

#include <gtest/gtest.h>

namespace nivora {
namespace {

TEST(ShownName, ShowsTheBytesInTheirOrder) {
    // Bad bytes are replaced one by one: the two left of a cut three-byte character give two
    // U+FFFD. One literal is split because the d after \xaf would be read as part of the escape.
    const std::pair<std::string, std::string> cases[] = {
        {"report.pdf", "report.pdf"},
        {"Caf\u00e9 \u2744.txt", "Caf\u00e9 \u2744.txt"},
        {"\u05e9\u05dc\u05d5\u05dd.txt", "\u05e9\u05dc\u05d5\u05dd.txt"},  // Hebrew is only shown
        {"\u202Etxt.exe", "\uFFFDtxt.exe"},                                // an override
        {"a\u202Ab\u202Bc\u202Cd\u202De", "a\uFFFDb\uFFFDc\uFFFDd\uFFFDe"},
        {"\u2066x\u2067y\u2068z\u2069", "\uFFFDx\uFFFDy\uFFFDz\uFFFD"},  // isolates
        {"\u200Fmark\u200E\u061C", "\u200Fmark\u200E\u061C"},            // marks reorder nothing
        {"caf\xe9.txt", "caf\uFFFD.txt"},
        {"bad\xc0\xaf"
         "dots.txt",
         "bad\uFFFD\uFFFDdots.txt"},
        {"cut\xe2\x80", "cut\uFFFD\uFFFD"},
    };
    for (const auto& [name, shown] : cases) {
        EXPECT_EQ(shownName(name), shown) << name;
        EXPECT_TRUE(isValidUtf8(shownName(name))) << name;
    }
}

}  // namespace
}  // namespace nivora
