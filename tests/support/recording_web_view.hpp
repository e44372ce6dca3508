#pragma once
// A web view that keeps what it was asked to load and run, and lets a test answer as the page.
#include <functional>
#include <string>
#include <vector>

#include "platform/web_view.hpp"

namespace nivora::test {

class RecordingWebView : public WebView {
  public:
    std::vector<std::string> loaded;
    std::vector<std::string> evaluated;
    bool readyOnLoad = false;  // the page says "ready" as soon as it is loaded
    std::function<void()> dropped;

    ~RecordingWebView() override {
        if (dropped) dropped();
    }
    void load(const std::string& url) override {
        loaded.push_back(url);
        if (readyOnLoad) post("ready");
    }
    void evaluate(const std::string& script) override { evaluated.push_back(script); }
    void onMessage(std::function<void(const std::string&)> handler) override {
        handler_ = std::move(handler);
    }
    // The page posts body to "gm".
    void post(const std::string& body) {
        if (handler_) handler_(body);
    }

  private:
    std::function<void(const std::string&)> handler_;
};

}  // namespace nivora::test
