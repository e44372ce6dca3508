#pragma once
// The web module: WebKit's adapter (webkit_view.hpp) built as a module beside the program and
// opened with the first page, so that a start does not wait for the dynamic loader to map
// WebKit and the hundred libraries it brings. The program reaches it through one entry.
#include <memory>

#include "base/expected.hpp"
#include "platform/linux/gtk_web_view.hpp"
#include "wallpaper/asset_handler.hpp"

namespace nivora {

// The module's engine, serving the asset folder, which must outlive it.
using MakeWebViews = Expected<std::unique_ptr<GtkWebViewFactory>>(const AssetHandler& assets);

// The module's one entry, found by this name. What the module takes from the program in
// return (the log, the asset handler) the program exports: web_module.exports.
extern "C" MakeWebViews* const nivora_make_web_views;

// The program's side: opens the module the first time a view is asked for, from the
// program's folder or else <prefix>/lib/nivora. Without it (missing or broken) the program
// runs without pages: the failure is logged once and every view is blank.
class WebModule : public GtkWebViewFactory {
  public:
    // The asset handler must outlive the views.
    explicit WebModule(const AssetHandler& assets) : assets_(assets) {}

    std::unique_ptr<GtkWebView> createView(const WebViewOptions& options) override;

  private:
    GtkWebViewFactory* engine();

    const AssetHandler& assets_;
    std::unique_ptr<GtkWebViewFactory> engine_;
    bool opened_ = false;  // tried, whether or not it worked
};

}  // namespace nivora
