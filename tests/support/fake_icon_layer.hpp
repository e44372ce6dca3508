#pragma once
// Doubles of the icon layer's view: windows that keep the last picture they were given and let
// a test send input, and file actions that record what was asked.
#include <map>
#include <string>
#include <vector>

#include "platform/icon_layer_view.hpp"

namespace nivora::test {

class FakeIconLayerWindows : public IconLayerWindows {
  public:
    struct Window : IconLayerWindow {
        Rect frame;
        LayerPicture picture;
        int shows = 0;
        std::function<void(const LayerInput&)> handler;
        void show(const LayerPicture& p) override {
            picture = p;
            ++shows;
        }
        void onInput(std::function<void(const LayerInput&)> h) override { handler = std::move(h); }
        ~Window() override { std::erase(*live, this); }
        std::vector<Window*>* live = nullptr;
    };

    std::unique_ptr<IconLayerWindow> create(const Screen& screen) override {
        auto window = std::make_unique<Window>();
        window->frame = screen.frame;
        window->live = &live;
        live.push_back(window.get());
        ++created;
        return window;
    }

    // Input at a global point, through the window that covers it.
    void send(LayerInput event) {
        for (Window* w : live)
            if (w->frame.contains(event.at) && w->handler) return w->handler(event);
    }
    void press(Point at, int clicks = 1, bool control = false, bool shift = false) {
        send({LayerInput::Kind::press, at, clicks, control, shift});
    }
    void move(Point at) { send({LayerInput::Kind::motion, at}); }
    void release(Point at) { send({LayerInput::Kind::release, at}); }
    void key(LayerKey key) {
        if (!live.empty()) live.front()->handler({LayerInput::Kind::key, {}, 1, false, false, key});
    }
    // Names drawn on every window, in order.
    std::vector<std::string> drawnNames() const {
        std::vector<std::string> names;
        for (Window* w : live)
            for (const DrawnIcon& icon : w->picture.icons) names.push_back(icon.name);
        return names;
    }

    std::vector<Window*> live;
    int created = 0;
};

class FakeFileActions : public FileActions {
  public:
    std::vector<std::filesystem::path> opened, trashed;
    std::vector<std::string> alerts;
    bool failing = false;

    Expected<> open(const std::filesystem::path& entry) override {
        if (failing) return fail("no application");
        opened.push_back(entry);
        return {};
    }
    Expected<> trash(const std::filesystem::path& entry) override {
        if (failing) return fail("no trash");
        trashed.push_back(entry);
        return {};
    }
    void alert(const std::string& text) override { alerts.push_back(text); }
};

}  // namespace nivora::test
