#pragma once
// Overlay windows on GTK 3: per screen a borderless, clear (ARGB) window at the desktop's
// overlay level, above the icon layer and below every ordinary window (DesktopLayers), holding a
// transparent web view. Its input shape is empty but for the area
// it is told to take clicks in. A clear window needs a compositing manager: without one it
// would hide the desktop, so it is not shown.
#include <optional>

#include "platform/linux/desktop_layers.hpp"
#include "platform/linux/gtk_web_view.hpp"
#include "platform/overlay_windows.hpp"

namespace nivora {

class GtkOverlayWindow : public OverlayWindow {
  public:
    GtkOverlayWindow(GtkWebViewFactory& engine, DesktopLayers& layers, const Screen& screen);
    ~GtkOverlayWindow() override;
    GtkOverlayWindow(const GtkOverlayWindow&) = delete;
    GtkOverlayWindow& operator=(const GtkOverlayWindow&) = delete;

    void show() override;
    void hide() override;
    std::unique_ptr<WebView> makeWebView() override;
    void setInputArea(const std::optional<Rect>& area) override;
    void onClick(std::function<void()> handler) override;

  private:
    void applyInputArea();

    GtkWebViewFactory& engine_;
    DesktopLayers& layers_;
    GtkWidget* window_;
    std::optional<Rect> area_;
    std::function<void()> click_;
};

class GtkOverlayWindows : public OverlayWindows {
  public:
    // The engine and the layers must outlive the windows.
    GtkOverlayWindows(GtkWebViewFactory& engine, DesktopLayers& layers)
        : engine_(engine), layers_(layers) {}
    std::unique_ptr<OverlayWindow> create(const Screen& screen) override;

  private:
    GtkWebViewFactory& engine_;
    DesktopLayers& layers_;
};

}  // namespace nivora
