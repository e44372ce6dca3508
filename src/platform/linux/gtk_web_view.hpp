#pragma once
// Web views as GTK widgets, which is all a window needs of a page to put it on screen. The
// engine behind them lives in the web module (web_module.hpp): nothing here includes WebKit.
#include <memory>

#include "platform/web_view.hpp"

typedef struct _GtkWidget GtkWidget;

namespace nivora {

class GtkWebView : public WebView {
  public:
    // The widget a window puts on screen; owned by this view. A transparent view shows what
    // lies behind it only in a window with an RGBA visual, under a compositing manager.
    virtual GtkWidget* widget() const = 0;
};

class GtkWebViewFactory : public WebViewFactory {
  public:
    virtual std::unique_ptr<GtkWebView> createView(const WebViewOptions& options) = 0;
    std::unique_ptr<WebView> createWebView(const WebViewOptions& options) final {
        return createView(options);
    }
};

}  // namespace nivora
