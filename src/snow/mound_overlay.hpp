#pragma once
// The page that draws snow over one screen's desktop icons: buried mounds, aged snow, the digging
// and the flight of icons. The page (and the web process behind it) exists only while there is
// something to draw: it opens with the first mound, aged snow or flight, and closes
// kCloseDelay seconds after the last went. It is told what to draw by page calls, sent only once
// it has said "ready"; until then the latest values and the flights asked for are kept and sent
// right after it.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/value.hpp"
#include "platform/overlay_windows.hpp"
#include "platform/scheduler.hpp"
#include "platform/screens.hpp"
#include "platform/web_view.hpp"
#include "snow/mound_records.hpp"
#include "wallpaper/page_call.hpp"

namespace nivora {

class MoundOverlay {
  public:
    static constexpr double kCloseDelay = 30;  // seconds

    // The window makes each page; timers runs the close. Both outlive the overlay.
    MoundOverlay(Screen screen, std::unique_ptr<OverlayWindow> window, Scheduler& timers);
    ~MoundOverlay();
    MoundOverlay(const MoundOverlay&) = delete;
    MoundOverlay& operator=(const MoundOverlay&) = delete;

    const Screen& screen() const { return screen_; }
    bool open() const { return page_ != nullptr; }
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
    // Shown or hidden with the wallpaper. The window is mapped only while a page is open in it.
    void setVisible(bool visible);
    // The box that takes clicks, in the screen's own points; nothing: every click passes
    // through. Set on the window only when it changes.
    void capture(const std::optional<Rect>& box);
    bool capturing() const { return captured_.has_value(); }
    void dig(const std::string& name, bool open);
    // The mound of name is dug open for good: it no longer counts for hit tests.
    void uncover(const std::string& name);
    void digAged(const std::string& name, bool open);
    // A flight of icons, a script made by pageCall: it opens the page and flies once it is
    // ready; the close waits kCloseDelay seconds from its start.
    void evaluate(const std::string& script);
    // The snow was cleared on purpose: with nothing left to draw the page closes now.
    void closeIfEmpty();

  private:
    void onMessage(const std::string& body);
    void send(const std::string& script);
    template <class... Arguments>
    void call(std::string_view function, const Arguments&... arguments) {
        send(pageCall(function, arguments...));
    }
    bool hasSnow() const { return !rects_.empty() || !agedRects_.empty(); }
    // Opens the page for what there is to draw, or counts down to its close.
    void review();
    void openPage();
    void closePage();
    // To the close; afresh: from now even when a count runs.
    void countDown(bool afresh);
    void stopCountDown();
    void applyShown();  // the window as visible_ and the open page want it

    Screen screen_;
    std::unique_ptr<OverlayWindow> window_;  // outlives the page shown in it
    Scheduler& timers_;
    std::unique_ptr<WebView> page_;
    std::optional<TimerId> closing_;
    std::vector<std::string> flights_;  // asked for before the page was ready
    bool visible_ = false;              // as the wallpaper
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
