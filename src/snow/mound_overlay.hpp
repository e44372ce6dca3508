#pragma once
// The page that draws snow over one screen's desktop icons: buried mounds, aged snow and the
// digging. It is told what to draw by page calls, sent only once the page has said "ready";
// until then the latest texts are kept and sent right after it.
#include <memory>
#include <string>
#include <vector>

#include "platform/screens.hpp"
#include "platform/web_view.hpp"
#include "snow/mound_records.hpp"

namespace nivora {

class MoundOverlay {
  public:
    // Loads the page into web, which the overlay keeps for its whole life.
    MoundOverlay(Screen screen, std::unique_ptr<WebView> web);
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
    // Sent only when the text differs from the last.
    void setAged(const std::vector<AgedRecord>& records);
    void setIcons(std::string json);
    void setSettings(std::string json);
    void setPaused(bool paused);
    void dig(const std::string& name, bool open);
    void digAged(const std::string& name, bool open);
    // Any page function, js being the call without "window.".
    void call(const std::string& js);

  private:
    void onMessage(const std::string& body);

    Screen screen_;
    std::unique_ptr<WebView> web_;
    bool ready_ = false;
    std::string pendingJSON_ = "[]";
    std::vector<MoundRecord> rects_;
    std::string iconsJSON_ = "[]";
    std::string settingsJSON_;
    bool paused_ = false;
    std::vector<MoundRecord> agedRects_;
    std::string agedJSON_ = "[]";
};

}  // namespace nivora
