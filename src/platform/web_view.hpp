#pragma once
// A web page the program drives with page calls; pages answer through the "gm" handler.
#include <functional>
#include <memory>
#include <string>

namespace nivora {

class WebView {
  public:
    virtual ~WebView() = default;
    virtual void load(const std::string& url) = 0;
    // Runs script in the page without waiting for a result. The program's scripts are page
    // calls, each made by pageCall (wallpaper/page_call.hpp).
    virtual void evaluate(const std::string& script) = 0;
    // Called with the text each message to "gm" carries.
    virtual void onMessage(std::function<void(const std::string&)> handler) = 0;
};

struct WebViewOptions {
    bool transparent = false;  // no background of its own: the page's clear pixels show through
};

// Makes the program's web views: they share one engine, its "app" scheme and its cache-less
// data store, and as far as the engine allows, one page process.
class WebViewFactory {
  public:
    virtual ~WebViewFactory() = default;
    virtual std::unique_ptr<WebView> createWebView(const WebViewOptions& options) = 0;
};

}  // namespace nivora
