#pragma once
// Desktop windows on Wayland: per output a layer surface on the background layer, anchored to
// every edge, with no exclusive zone, no keyboard and no input. The globe draws through EGL into
// a subsurface of it, so that GTK's own buffers (the still picture) never mix with OpenGL's.
#include <gtk/gtk.h>

#include <memory>

#include "platform/linux/gtk_web_view.hpp"
#include "platform/windows.hpp"

struct wl_surface;
struct wl_subsurface;
struct wl_subcompositor;

namespace nivora {

class LayerShellDesktopWindow : public DesktopWindow {
  public:
    LayerShellDesktopWindow(GtkWebViewFactory& engine, wl_subcompositor* places,
                            const Screen& screen);
    ~LayerShellDesktopWindow() override;
    LayerShellDesktopWindow(const LayerShellDesktopWindow&) = delete;
    LayerShellDesktopWindow& operator=(const LayerShellDesktopWindow&) = delete;

    void show() override;
    void hide() override;
    void showStill(DrawablePixels picture) override;
    void dropStill() override;
    Expected<std::unique_ptr<Gpu>> makeGpu() override;
    std::unique_ptr<WebView> makeWebView() override;
    void onOcclusionChange(std::function<void(bool occluded)> handler) override;

  private:
    static gboolean draw(GtkWidget* widget, cairo_t* cr, gpointer self);
    void place();

    GtkWebViewFactory& engine_;
    wl_subcompositor* places_;
    Screen screen_;
    GtkWidget* window_;
    cairo_surface_t* still_ = nullptr;
    wl_surface* glSurface_ = nullptr;
    wl_subsurface* glPlace_ = nullptr;
};

class LayerShellDesktopWindows : public DesktopWindows {
  public:
    // The engine must outlive the windows.
    explicit LayerShellDesktopWindows(GtkWebViewFactory& engine);
    ~LayerShellDesktopWindows() override;
    LayerShellDesktopWindows(const LayerShellDesktopWindows&) = delete;
    LayerShellDesktopWindows& operator=(const LayerShellDesktopWindows&) = delete;
    std::unique_ptr<DesktopWindow> create(const Screen& screen) override;

  private:
    GtkWebViewFactory& engine_;
    wl_subcompositor* places_ = nullptr;  // none: the compositor offers no subsurfaces
};

}  // namespace nivora
