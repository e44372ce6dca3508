#pragma once
// Clear windows over the desktop icons: one per screen, above the icon layer and below every
// ordinary window, on every workspace. Clicks pass through them except where they are told to
// take them.
#include <functional>
#include <memory>
#include <optional>

#include "base/geometry.hpp"
#include "platform/screens.hpp"
#include "platform/web_view.hpp"

namespace nivora {

class OverlayWindow {
  public:
    virtual ~OverlayWindow() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
    // A transparent web view shown as the window's content; it must be dropped before the
    // window.
    virtual std::unique_ptr<WebView> makeWebView() = 0;
    // The part of the window that takes clicks, in window points (from its top left); nothing:
    // none.
    virtual void setInputArea(const std::optional<Rect>& area) = 0;
    // Called on the main loop for a left-button press in the input area.
    virtual void onClick(std::function<void()> handler) = 0;
};

class OverlayWindows {
  public:
    virtual ~OverlayWindows() = default;
    // Not shown before show.
    virtual std::unique_ptr<OverlayWindow> create(const Screen& screen) = 0;
};

}  // namespace nivora
