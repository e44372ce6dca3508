#pragma once
// Overlay windows that remember what was done to them, and a window server whose pointer and
// windows a test sets.
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/mouse_watch.hpp"
#include "platform/overlay_windows.hpp"
#include "support/recording_web_view.hpp"

namespace nivora::test {

class FakeOverlayWindow : public OverlayWindow {
  public:
    explicit FakeOverlayWindow(Screen onScreen) : screen(onScreen) {}

    Screen screen;
    bool front = false;
    std::optional<Rect> inputArea;
    int inputChanges = 0;
    RecordingWebView* web = nullptr;  // the page open in it, owned by the overlay
    int pagesMade = 0;
    bool pagesReadyOnLoad = false;
    std::function<void()> click;

    void show() override { front = true; }
    void hide() override { front = false; }
    std::unique_ptr<WebView> makeWebView() override {
        auto made = std::make_unique<RecordingWebView>();
        made->readyOnLoad = pagesReadyOnLoad;
        made->dropped = [this, page = made.get()] {
            if (web == page) web = nullptr;
        };
        web = made.get();
        ++pagesMade;
        return made;
    }
    void setInputArea(const std::optional<Rect>& area) override {
        inputArea = area;
        ++inputChanges;
    }
    void onClick(std::function<void()> handler) override { click = std::move(handler); }
};

class FakeOverlayWindows : public OverlayWindows {
  public:
    std::vector<FakeOverlayWindow*> made;  // every window made; alive while its overlay is

    std::unique_ptr<OverlayWindow> create(const Screen& screen) override {
        auto window = std::make_unique<FakeOverlayWindow>(screen);
        made.push_back(window.get());
        return window;
    }
};

class FakeWindowServer : public WindowServer {
  public:
    Point at;
    std::optional<std::vector<ListedWindow>> listed = std::vector<ListedWindow>{};
    mutable int reads = 0;  // of the pointer
    std::function<void()> moved;

    Point pointer() const override {
        ++reads;
        return at;
    }
    std::optional<std::vector<ListedWindow>> windows() const override { return listed; }
    bool onNextMove(std::function<void()> handler) override {
        moved = std::move(handler);
        return true;
    }
    // The pointer goes to p, which wakes whoever waits for it.
    void move(Point p) {
        at = p;
        if (auto waiting = std::exchange(moved, nullptr)) waiting();
    }
};

}  // namespace nivora::test
