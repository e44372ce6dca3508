// The web-view adapter itself: views of one engine share a web process, messages reach the
// program as text, and a page call does not wait for the page.
#include <gtest/gtest.h>

#include <algorithm>

#include "page_driver.hpp"

namespace nivora::test {

namespace {

TEST(WebKitViews, ViewsOfOneEngineShareOneWebProcess) {
    PageDriver first(sharedEngine(), false);
    ASSERT_TRUE(first.open("app://local/flat.html"));
    auto before = webProcesses().size();
    ASSERT_GE(before, 1u);
    PageDriver second(sharedEngine(), true);
    PageDriver third(sharedEngine(), false);
    ASSERT_TRUE(second.open("app://local/mounds.html"));
    ASSERT_TRUE(third.open("app://local/winter.html"));
    EXPECT_EQ(webProcesses().size(), before);
}

TEST(WebKitViews, MessagesArriveAsTextInOrder) {
    PageDriver page(sharedEngine(), false);
    ASSERT_TRUE(page.open("app://local/flat.html"));
    page.view().evaluate(
        "window.webkit.messageHandlers.gm.postMessage('one');"
        "window.webkit.messageHandlers.gm.postMessage(2);"
        "window.webkit.messageHandlers.gm.postMessage('ready')");
    page.sync();
    const auto& m = page.messages();
    auto one = std::find(m.begin(), m.end(), "one");
    ASSERT_NE(one, m.end());
    ASSERT_LT(std::distance(m.begin(), one) + 2, static_cast<long>(m.size()));
    EXPECT_EQ(*(one + 1), "2");
    EXPECT_EQ(*(one + 2), "ready");
    EXPECT_EQ(page.readyCount(), 2);
}

TEST(WebKitViews, APageCallReturnsBeforeThePageRunsIt) {
    PageDriver page(sharedEngine(), false);
    ASSERT_TRUE(page.open("app://local/flat.html"));
    size_t before = page.messages().size();
    page.view().evaluate("window.webkit.messageHandlers.gm.postMessage('ran')");
    EXPECT_EQ(page.messages().size(), before);
    page.sync();
    EXPECT_NE(std::find(page.messages().begin(), page.messages().end(), "ran"),
              page.messages().end());
}

}  // namespace

}  // namespace nivora::test
