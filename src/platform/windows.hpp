#pragma once
// Windows on the desktop level: one per screen, covering it, under every other window and the
// desktop icons, on every workspace, and ignoring the mouse.
#include <functional>
#include <memory>

#include "base/expected.hpp"
#include "platform/drawable_reader.hpp"
#include "platform/gpu.hpp"
#include "platform/screens.hpp"
#include "platform/web_view.hpp"

namespace nivora {

class DesktopWindow {
  public:
    virtual ~DesktopWindow() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
    // A device drawing into the whole window, or why none can; it must be dropped before the
    // window.
    virtual Expected<std::unique_ptr<Gpu>> makeGpu() = 0;
    // A picture of the window's size in pixels, shown wherever nothing else has drawn: from the
    // window's first showing until its device draws, which may take a while to start.
    virtual void showStill(DrawablePixels picture) = 0;
    // Once the device has drawn: the window's pixels are then its own.
    virtual void dropStill() = 0;
    // A web view shown as the window's content; it must be dropped before the window.
    virtual std::unique_ptr<WebView> makeWebView() = 0;
    // Called on the main loop with true when the window becomes fully hidden, false when some of
    // it shows again.
    virtual void onOcclusionChange(std::function<void(bool occluded)> handler) = 0;
};

class DesktopWindows {
  public:
    virtual ~DesktopWindows() = default;
    // Opaque and black until something draws; not shown before show.
    virtual std::unique_ptr<DesktopWindow> create(const Screen& screen) = 0;
};

}  // namespace nivora
