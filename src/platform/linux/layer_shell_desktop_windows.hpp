#pragma once
// Desktop windows on Wayland: per output a layer surface on the background layer, anchored to
// every edge, with no exclusive zone, no keyboard and no input. The globe draws through EGL into
// a subsurface of it, so that GTK's own buffers (the still picture) never mix with OpenGL's.
// The compositor sends a shown surface's frame callbacks and holds back a hidden one's: a second
// without them, and without one for a frame re-sent to ask, is the output hidden (covered by a
// fullscreen window, or turned off) until the next comes. Where the compositor lists its
// windows, an output under a maximised or fullscreen one pauses too, though the compositor may
// still show the background beside it.
#include <gtk/gtk.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/linux/desktop_layers.hpp"
#include "platform/linux/gtk_web_view.hpp"
#include "platform/linux/wl_foreign_toplevels.hpp"
#include "platform/windows.hpp"

struct wl_surface;
struct wl_subsurface;
struct wl_subcompositor;
struct wl_callback;

namespace nivora {

class LayerShellDesktopWindow : public DesktopWindow {
  public:
    // toplevels: none where the compositor does not list its windows.
    LayerShellDesktopWindow(GtkWebViewFactory& engine, DesktopLayers& layers,
                            wl_subcompositor* places, WlForeignToplevels* toplevels,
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
    // Frame callbacks: asked again as each comes; the quiet check runs twice a second.
    void askForFrame();
    void frameShown();
    static gboolean checkQuiet(gpointer self);
    void coverChanged(bool covered);
    void tellOcclusion();       // hidden or covered, to the handler on each change
    std::string where() const;  // the output's top left, for the log

    GtkWebViewFactory& engine_;
    wl_subcompositor* places_;
    Screen screen_;
    GtkWidget* window_;
    cairo_surface_t* still_ = nullptr;
    wl_surface* glSurface_ = nullptr;
    wl_subsurface* glPlace_ = nullptr;
    wl_callback* frameAsked_ = nullptr;
    unsigned quietCheck_ = 0;
    std::int64_t lastShown_ = 0;  // monotonic microseconds
    bool probing_ = false;        // a frame was re-sent to see whether the output shows it
    bool hidden_ = false;
    WlForeignToplevels* toplevels_;
    ToplevelCover::WatchId coverWatch_ = 0;
    bool covered_ = false;
    bool occluded_ = false;  // as last told
    std::function<void(bool)> occlusion_;
};

class LayerShellDesktopWindows : public DesktopWindows {
  public:
    // The engine and the layers must outlive the windows.
    LayerShellDesktopWindows(GtkWebViewFactory& engine, DesktopLayers& layers);
    ~LayerShellDesktopWindows() override;
    LayerShellDesktopWindows(const LayerShellDesktopWindows&) = delete;
    LayerShellDesktopWindows& operator=(const LayerShellDesktopWindows&) = delete;
    std::unique_ptr<DesktopWindow> create(const Screen& screen) override;

  private:
    GtkWebViewFactory& engine_;
    DesktopLayers& layers_;
    wl_subcompositor* places_ = nullptr;  // none: the compositor offers no subsurfaces
    std::unique_ptr<WlForeignToplevels> toplevels_;
};

}  // namespace nivora
