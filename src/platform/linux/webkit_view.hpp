#pragma once
// Web views on WebKitGTK 4.1: one web context for the program with an ephemeral data store,
// the "app" scheme answered by the AssetHandler, and views related to each other so that they
// share a web process (each process costs a few hundred megabytes).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/gtk_web_view.hpp"
#include "wallpaper/asset_handler.hpp"

typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitWebView WebKitWebView;

namespace nivora {

class WebKitEngine;

class WebKitView : public GtkWebView {
  public:
    WebKitView(WebKitEngine& engine, WebKitWebView* related, const WebViewOptions& options);
    ~WebKitView() override;
    WebKitView(const WebKitView&) = delete;
    WebKitView& operator=(const WebKitView&) = delete;

    void load(const std::string& url) override;
    void evaluate(const std::string& script) override;
    void onMessage(std::function<void(const std::string&)> handler) override;

    GtkWidget* widget() const override;
    WebKitWebView* webView() const { return view_; }

  private:
    static void received(void* manager, void* result, void* self);
    static void loadChanged(void* view, int event, void* self);
    static int loadFailed(void* view, int event, const char* uri, void* error, void* self);

    WebKitEngine& engine_;
    WebKitWebView* view_;
    std::function<void(const std::string&)> handler_;
    unsigned timeout_ = 0;  // the running load's time-out
};

// One per program; it must outlive the views it makes.
class WebKitEngine : public GtkWebViewFactory {
  public:
    static constexpr double kLoadTimeout = 60;  // seconds

    // The asset handler must outlive the engine. A page still loading after loadTimeout seconds
    // is stopped, and its load counts as failed.
    explicit WebKitEngine(const AssetHandler& assets, double loadTimeout = kLoadTimeout);
    ~WebKitEngine() override;
    WebKitEngine(const WebKitEngine&) = delete;
    WebKitEngine& operator=(const WebKitEngine&) = delete;

    std::unique_ptr<GtkWebView> createView(const WebViewOptions& options) override;

    WebKitWebContext* context() const { return context_; }
    double loadTimeout() const { return loadTimeout_; }

  private:
    friend class WebKitView;
    void forget(WebKitView* view);

    const AssetHandler& assets_;
    double loadTimeout_;
    WebKitWebContext* context_;
    std::vector<WebKitView*> views_;  // live views; a new one relates to the first
};

}  // namespace nivora
