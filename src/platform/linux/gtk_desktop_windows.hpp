#pragma once
// Desktop windows on GTK 3 and X11: a borderless window of the desktop type per screen, kept
// below the others, on every workspace, out of the task bar and pager, with an empty input
// shape so that clicks reach the desktop. The globe draws into it through EGL; the pages are
// a WebKit view inside it.
#include "platform/linux/desktop_stacking.hpp"
#include "platform/linux/gtk_web_view.hpp"
#include "platform/linux/x11_window_stack.hpp"
#include "platform/windows.hpp"

typedef struct _GtkWidget GtkWidget;

namespace nivora {

class GtkDesktopWindow : public DesktopWindow {
  public:
    // The window is kept below the icon layer.
    GtkDesktopWindow(GtkWebViewFactory& engine, X11WindowStack& stack, const Screen& screen,
                     DesktopStacking& stacking);
    ~GtkDesktopWindow() override;
    GtkDesktopWindow(const GtkDesktopWindow&) = delete;
    GtkDesktopWindow& operator=(const GtkDesktopWindow&) = delete;

    void show() override;
    void hide() override;
    void showStill(DrawablePixels picture) override;
    void dropStill() override;
    Expected<std::unique_ptr<Gpu>> makeGpu() override;
    std::unique_ptr<WebView> makeWebView() override;
    void onOcclusionChange(std::function<void(bool occluded)> handler) override;

  private:
    // Hidden when the server says so (without a compositor) or when the stack shows it covered.
    void reportOcclusion();

    GtkWebViewFactory& engine_;
    X11WindowStack& stack_;
    X11WindowStack::WatchId watch_;
    GtkWidget* window_;
    std::function<void(bool)> occlusion_;
    bool obscured_ = false;
    bool covered_ = false;
};

class GtkDesktopWindows : public DesktopWindows {
  public:
    // The engine and the stacking must outlive the windows.
    GtkDesktopWindows(GtkWebViewFactory& engine, DesktopStacking& stacking)
        : engine_(engine), stacking_(stacking) {}
    std::unique_ptr<DesktopWindow> create(const Screen& screen) override;

  private:
    GtkWebViewFactory& engine_;
    X11WindowStack stack_;
    DesktopStacking& stacking_;
};

}  // namespace nivora
