#pragma once
// Doubles of the small ports around the desktop: the mouse, folder watching, the recently-used
// list and the kept-out names.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/folder_watch.hpp"
#include "platform/mouse_watch.hpp"
#include "platform/recent_files.hpp"
#include "snow/kept_out.hpp"

namespace nivora::test {

class FakeMouseWatch : public MouseWatch {
  public:
    void onLeftButton(std::function<void(const MouseEvent&)> handler) override {
        handlers_.push_back(std::move(handler));
    }
    void press(bool down, int clicks = 1) {
        for (auto& h : handlers_) h({down, clicks, {}});
    }

  private:
    std::vector<std::function<void(const MouseEvent&)>> handlers_;
};

// Changes happen when the test says so; each posts to the watch's target like a real watcher.
class FakeFolderWatcher : public FolderWatcher {
  public:
    bool refuse = false;
    std::vector<std::filesystem::path> watched;  // every folder ever watched
    std::function<void()> whileWatching;         // what happens just as a watch is set

    std::unique_ptr<FolderWatch> watch(const std::filesystem::path& folder, Scheduler& target,
                                       std::function<void(const FolderChange&)> onChange) override {
        if (refuse) return nullptr;
        watched.push_back(folder);
        if (whileWatching) whileWatching();
        return std::make_unique<Watch>(target, std::move(onChange), live_);
    }
    // Something changed in every live watch's folder, the names not known.
    void change() { change({{}, true}); }
    // These entries came, went or changed in every live watch's folder.
    void change(std::vector<std::string> names) { change({std::move(names), false}); }
    void change(const FolderChange& what) {
        for (Watch* w : live_) w->target.post([f = w->onChange, what] { f(what); });
    }

  private:
    struct Watch : FolderWatch {
        Watch(Scheduler& t, std::function<void(const FolderChange&)> f, std::set<Watch*>& watches)
            : target(t), onChange(std::move(f)), live(watches) {
            live.insert(this);
        }
        ~Watch() override { live.erase(this); }
        Scheduler& target;
        std::function<void(const FolderChange&)> onChange;
        std::set<Watch*>& live;
    };
    std::set<Watch*> live_;
};

class FakeRecentFiles : public RecentFiles {
  public:
    RecentUse entries;
    mutable int reads = 0;
    RecentUse read() const override {
        ++reads;
        return entries;
    }
};

class MemoryKeptOut : public KeptOut {
  public:
    std::set<std::string> names;
    bool contains(const std::string& name) const override { return names.count(name) > 0; }
};

}  // namespace nivora::test
