// Page calls: every value written as JSON the page reads back unchanged, whatever it holds.
#include "wallpaper/page_call.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "support/page_calls.hpp"
#include "support/tricky_names.hpp"

namespace nivora {
namespace {

TEST(PageCall, TheScriptForEachKindOfArgument) {
    struct Case {
        std::string script;
        const char* expected;
    };
    // A whole double keeps its fraction, 0.0 and not 0, and NaN becomes null because JSON has no
    // such number. Object keys stay in the order given: id, l, d. U+2028 and U+2029 are written as
    // escapes, and the lone byte E9, which is not valid UTF-8 here, is replaced by U+FFFD, the
    // bytes EF BF BD.
    const Case cases[] = {
        {pageCall("__shake"), "window.__shake()"},
        {pageCall("__pause", true), "window.__pause(true)"},
        {pageCall("__setTime", 7.5), "window.__setTime(7.5)"},
        {pageCall("__setMess", 0.0), "window.__setMess(0.0)"},
        {pageCall("__setTime", std::nan("")), "window.__setTime(null)"},
        {pageCall("__setSeason", "it's"), R"(window.__setSeason("it's"))"},
        {pageCall("__dig", "a\"b\\c\nd", false), R"(window.__dig("a\"b\\c\nd",false))"},
        {pageCall("__setAged", PageValue{{"id", "x"}, {"l", 1}, {"d", 0.5}}),
         R"(window.__setAged({"id":"x","l":1,"d":0.5}))"},
        {pageCall("__setSeason", "line\xE2\x80\xA8para\xE2\x80\xA9"),
         R"(window.__setSeason("line\u2028para\u2029"))"},
        {pageCall("__setSeason", "caf\xe9.txt"), "window.__setSeason(\"caf\xef\xbf\xbd.txt\")"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.script, c.expected);
}

TEST(PageCall, TrickyTextsReadBackUnchanged) {
    std::vector<std::string> texts = test::trickyNames;
    // The last entry is the six characters of an escape, not the separator itself: its backslash
    // must be escaped, or the page would read it back as U+2028.
    texts.insert(texts.end(), {"\xE2\x80\xA8", "a\xE2\x80\xA9z", "</script>", "${x}`", "\\u2028"});
    for (const std::string& text : texts) {
        const std::string script = pageCall("__dig", text, true);
        EXPECT_EQ(script.find('\n'), std::string::npos) << "one line: " << text;
        EXPECT_EQ(script.find("\xE2\x80\xA8"), std::string::npos) << text;
        auto call = test::parsePageCall(script);
        // Stops here when the script does not parse, since the lines below dereference the result.
        ASSERT_TRUE(call) << script;
        EXPECT_EQ(call->function, "__dig");
        EXPECT_EQ(call->arguments, nlohmann::json::array({text, true})) << script;
    }
}

}  // namespace
}  // namespace nivora
