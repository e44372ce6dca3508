#pragma once
// Doubles of the icon layer's view: windows that keep the last picture they were given and let
// a test send input, and file actions that record what was asked.
#include <filesystem>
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
        std::function<void(const LayerDrop&)> dropHandler;
        std::vector<std::filesystem::path> carried;  // the last drag carried out
        void show(const LayerPicture& p) override {
            picture = p;
            ++shows;
        }
        void onInput(std::function<void(const LayerInput&)> h) override { handler = std::move(h); }
        void onDrop(std::function<void(const LayerDrop&)> h) override {
            dropHandler = std::move(h);
        }
        void carry(const std::vector<std::filesystem::path>& entries) override {
            carried = entries;
        }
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
    void release(Point at, bool control = false, bool shift = false) {
        send({LayerInput::Kind::release, at, 1, control, shift});
    }
    void drop(const LayerDrop& drop) {
        for (Window* w : live)
            if (w->frame.contains(drop.at) && w->dropHandler) return w->dropHandler(drop);
    }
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

// File actions on the real test folder: transfers really move, copy or link (never replacing),
// answers to the launch question come from `answer`; what was asked is recorded.
class FakeFileActions : public FileActions {
  public:
    std::vector<std::filesystem::path> opened, trashed;
    std::vector<std::pair<std::filesystem::path, std::vector<std::filesystem::path>>> launched;
    std::vector<std::filesystem::path> trusted;
    std::vector<LaunchQuestion> asked;
    std::vector<std::string> alerts;
    std::vector<DropAction> transfers;
    std::map<std::filesystem::path, LaunchFacts> facts;  // by entry; others are plain files
    std::map<std::filesystem::path, std::string> commands;
    LaunchAnswer answer = LaunchAnswer::cancel;
    bool failing = false;
    bool oneFileSystem = true;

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
    LaunchFacts launchFacts(const std::filesystem::path& entry) override {
        auto found = facts.find(entry);
        return found == facts.end() ? LaunchFacts{} : found->second;
    }
    std::string commandOf(const std::filesystem::path& launcher) override {
        auto found = commands.find(launcher);
        return found == commands.end() ? std::string() : found->second;
    }
    Expected<> launch(const std::filesystem::path& launcher,
                      const std::vector<std::filesystem::path>& files) override {
        launched.emplace_back(launcher, files);
        return {};
    }
    Expected<> trust(const std::filesystem::path& launcher) override {
        trusted.push_back(launcher);
        facts[launcher].ownerExecutable = facts[launcher].markedTrusted = true;
        return {};
    }
    void askToLaunch(const LaunchQuestion& question,
                     std::function<void(LaunchAnswer)> then) override {
        asked.push_back(question);
        then(answer);
    }
    bool sameFileSystem(const std::filesystem::path&, const std::filesystem::path&) override {
        return oneFileSystem;
    }
    void transfer(std::vector<std::filesystem::path> sources, const std::filesystem::path& folder,
                  DropAction action, std::function<void(std::vector<std::string>)> done) override {
        namespace fs = std::filesystem;
        transfers.push_back(action);
        std::vector<std::string> failures;
        for (const fs::path& source : sources) {
            const fs::path target = folder / source.filename();
            std::error_code ec;
            if (fs::exists(fs::symlink_status(target))) {
                failures.push_back(target.filename().string() + " exists");
                continue;
            }
            if (action == DropAction::move)
                fs::rename(source, target, ec);
            else if (action == DropAction::copy)
                fs::copy(source, target, fs::copy_options::recursive, ec);
            else
                fs::create_symlink(source, target, ec);
            if (ec) failures.push_back(source.filename().string() + ": " + ec.message());
        }
        done(std::move(failures));
    }
    void alert(const std::string& text) override { alerts.push_back(text); }
};

}  // namespace nivora::test
