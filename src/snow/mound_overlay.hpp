#pragma once
// The page that draws snow over one screen's desktop icons: buried mounds, aged snow and the
// digging. It is told what to draw by page calls, sent only once the page has said "ready";
// until then the latest values are kept and sent right after it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/value.hpp"
#include "platform/overlay_windows.hpp"
#include "platform/screens.hpp"
#include "platform/web_view.hpp"
#include "snow/mound_records.hpp"
#include "wallpaper/page_call.hpp"

namespace nivora {

class MoundOverlay {
  public:
    // Loads the page into web, which the overlay keeps for its whole life; web shows in window,
    // when there is one.
    MoundOverlay(Screen screen, std::unique_ptr<WebView> web,
                 std::unique_ptr<OverlayWindow> window = nullptr);
    MoundOverlay(const MoundOverlay&) = delete;
    MoundOverlay& operator=(const MoundOverlay&) = delete;

    const Screen& screen() const { return screen_; }
    WebView& web() { return *web_; }
    bool ready() const { return ready_; }
    // The last records, for hit tests.
    const std::vector<MoundRecord>& rects() const { return rects_; }
    const std::vector<MoundRecord>& agedRects() const { return agedRects_; }

    // Sent every time.
    void setMounds(std::vector<MoundRecord> records);
    // Sent only when they differ from the last.
    void setAged(const std::vector<AgedRecord>& records);
    void setIcons(const std::vector<MoundRecord>& boxes);
    void setSettings(const Dict& settings);
    void setPaused(bool paused);
    // Shown or hidden with the wallpaper. The window stays unmapped until the page first has
    // something to draw (a mound, aged snow, a flight), and mapped from then on.
    void setVisible(bool visible);
    // The box that takes clicks, in the screen's own points; nothing: every click passes
    // through. Set on the window only when it changes.
    void capture(const std::optional<Rect>& box);
    bool capturing() const { return captured_.has_value(); }
    void dig(const std::string& name, bool open);
    // The mound of name is dug open for good: it no longer counts for hit tests.
    void uncover(const std::string& name);
    void digAged(const std::string& name, bool open);
    // A script made by pageCall (the flight of icons sends itself this way).
    void evaluate(const std::string& script);

  private:
    void onMessage(const std::string& body);
    void send(const std::string& script);
    template <class... Arguments>
    void call(std::string_view function, const Arguments&... arguments) {
        send(pageCall(function, arguments...));
    }
    void noteDrawing(bool drawsNow);
    void applyShown();  // the window as visible_ and drawing_ want it

    Screen screen_;
    std::unique_ptr<OverlayWindow> window_;  // outlives the view shown in it
    std::unique_ptr<WebView> web_;
    bool visible_ = false;  // as the wallpaper
    bool drawing_ = false;  // the page has had something to draw
    std::optional<bool> shown_;
    std::optional<Rect> captured_;
    bool ready_ = false;
    PageValue pending_ = PageValue::array();
    std::vector<MoundRecord> rects_;
    PageValue icons_ = PageValue::array();
    PageValue settings_;  // null until settings arrive
    bool paused_ = false;
    std::vector<MoundRecord> agedRects_;
    PageValue aged_ = PageValue::array();
};

}  // namespace nivora
