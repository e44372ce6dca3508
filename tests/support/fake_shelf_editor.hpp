#pragma once
// Shelf editing windows that keep the last picture they were given, let a test press, drag and
// type as the user would, and remember where a name was asked for.
#include <optional>
#include <string>
#include <vector>

#include "platform/shelf_editor.hpp"

namespace nivora::test {

class FakeShelfEditWindows : public ShelfEditWindows {
  public:
    struct Window : ShelfEditWindow {
        Rect frame;
        EditPicture picture;
        int shows = 0, focuses = 0;
        std::function<void(const EditInput&)> handler;
        std::optional<Rect> askedAt;  // the shelf whose name is being typed, window points
        std::string askedName;
        std::function<void(const std::string&)> named;
        std::vector<Window*>* live = nullptr;

        void show(const EditPicture& p) override {
            picture = p;
            ++shows;
        }
        void onInput(std::function<void(const EditInput&)> h) override { handler = std::move(h); }
        void focus() override { ++focuses; }
        void askName(const Rect& shelf, const std::string& current,
                     std::function<void(const std::string&)> done) override {
            askedAt = shelf;
            askedName = current;
            named = std::move(done);
        }
        ~Window() override { std::erase(*live, this); }

        // Window points.
        void press(Point at, int clicks = 1) { handler({EditInput::Kind::press, at, clicks}); }
        void drag(Point at) { handler({EditInput::Kind::drag, at}); }
        void release(Point at) { handler({EditInput::Kind::release, at}); }
        void key(EditKey key) { handler({EditInput::Kind::key, {}, 1, key}); }
        // A press, a drag in a few steps and the release.
        void dragFrom(Point from, Point to) {
            press(from);
            for (int step = 1; step <= 3; ++step)
                drag({from.x + (to.x - from.x) * step / 3, from.y + (to.y - from.y) * step / 3});
            release(to);
        }
        // Types a name into the entry and confirms it.
        void type(const std::string& text) {
            auto done = std::exchange(named, nullptr);
            askedAt.reset();
            if (done) done(text);
        }
    };

    std::unique_ptr<ShelfEditWindow> create(const Screen& screen) override {
        auto window = std::make_unique<Window>();
        window->frame = screen.frame;
        window->live = &live;
        live.push_back(window.get());
        ++created;
        return window;
    }

    std::vector<Window*> live;
    int created = 0;
};

}  // namespace nivora::test
