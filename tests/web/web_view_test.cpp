// The web-view adapter itself: views of one engine share a web process, messages reach the
// program as text, and a page call does not wait for the page.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <set>

#include "page_driver.hpp"
#include "support/log_records.hpp"

namespace nivora::test {

namespace {

TEST(WebKitViews, ViewsOfOneEngineShareOneWebProcess) {
    PageDriver first(sharedEngine(), false);
    ASSERT_TRUE(first.open("app://local/flat.html"));
    std::set<int> before;
    for (const WebProcess& p : webProcesses()) before.insert(p.pid);
    ASSERT_FALSE(before.empty());
    PageDriver second(sharedEngine(), true);
    PageDriver third(sharedEngine(), false);
    ASSERT_TRUE(second.open("app://local/mounds.html"));
    ASSERT_TRUE(third.open("app://local/winter.html"));
    // An earlier test's process may end meanwhile; none may start.
    for (const WebProcess& p : webProcesses()) EXPECT_TRUE(before.count(p.pid)) << p.pid;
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

// A server on this machine that takes connections and never answers: a page from it never
// finishes loading.
class SilentServer {
  public:
    SilentServer() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        auto* any = reinterpret_cast<sockaddr*>(&address);
        if (bind(fd_, any, size) == 0 && listen(fd_, 8) == 0 && getsockname(fd_, any, &size) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~SilentServer() { close(fd_); }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    bool ok() const { return port_ != 0; }

  private:
    int fd_;
    int port_ = 0;
};

TEST(WebKitViews, APageThatNeverLoadsIsStoppedAndCountsAsFailed) {
    startGtk();
    AssetHandler assets(std::filesystem::path(NIVORA_BINARY_DIR) / "web");
    // Long enough for the load to have started in the web process, which a stop needs.
    WebKitEngine engine(assets, 3);
    SilentServer server;
    ASSERT_TRUE(server.ok());
    LogRecords log;
    PageDriver page(engine, false);
    page.view().load(server.url());
    WebKitWebView* view = page.webView();
    ASSERT_TRUE(webkit_web_view_is_loading(view));
    EXPECT_TRUE(runUntil([&] { return !webkit_web_view_is_loading(view); }, 60))
        << "the load was never stopped";
    // One record for the stop and one for the failed load.
    EXPECT_TRUE(runUntil([&] { return log.count(LogLevel::warning, "web") >= 2; }, 10));
}

}  // namespace

}  // namespace nivora::test
