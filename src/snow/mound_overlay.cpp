/*
 * Keeps the newest mounds, aged snow, icon boxes, settings and pause state of one overlay and
 * passes changes to its page as scripts. The setters store their value before they call send,
 * which drops the script until the page is ready; onMessage then replays what was stored, so the
 * setters may run in any order before that. Digs and flights are not stored. Whether the window
 * shows is decided apart from this, in applyShown, from visible_ and drawing_.
 */
#include "snow/mound_overlay.hpp"

#include "base/log.hpp"
#include "settings/settings.hpp"

namespace nivora {
namespace {

const Log log{"snow"};

}  // namespace

MoundOverlay::MoundOverlay(Screen screen, std::unique_ptr<WebView> web,
                           std::unique_ptr<OverlayWindow> window)
    : screen_(screen), window_(std::move(window)), web_(std::move(web)) {
    // The handler is in place before the load, so the page's "ready" cannot arrive unheard. It
    // holds this, so the overlay must stay at one address.
    web_->onMessage([this](const std::string& body) { onMessage(body); });
    web_->load("app://local/mounds.html");
}

void MoundOverlay::onMessage(const std::string& body) {
    if (body != "ready") return;
    log.debug("the mound page is ready");
    ready_ = true;
    if (paused_) call("__pause", true);
    call("__setMounds", pending_);
    call("__setAged", aged_);
    if (!settings_.is_null()) call("__setSettings", settings_);
    call("__setIcons", icons_);
}

void MoundOverlay::evaluate(const std::string& script) {
    // A flight counts as drawing, so a visible overlay has its window mapped before the script
    // goes out.
    noteDrawing(true);
    send(script);
}

void MoundOverlay::send(const std::string& script) {
    if (ready_) web_->evaluate(script);
}

void MoundOverlay::setMounds(std::vector<MoundRecord> records) {
    rects_ = std::move(records);
    pending_ = moundsValue(rects_);
    noteDrawing(!rects_.empty());
    call("__setMounds", pending_);
}

void MoundOverlay::setAged(const std::vector<AgedRecord>& records) {
    agedRects_.clear();
    agedRects_.reserve(records.size());
    for (const AgedRecord& a : records) agedRects_.push_back(a.mound);
    noteDrawing(!agedRects_.empty());
    PageValue aged = agedValue(records);
    // Compared after rounding: a left edge that moves from 10.2 to 10.7 is 10 to the page both
    // times and sends nothing, while agedRects_ already has the new place for hit tests.
    if (aged == aged_) return;
    aged_ = std::move(aged);
    call("__setAged", aged_);
}

void MoundOverlay::setIcons(const std::vector<MoundRecord>& boxes) {
    icons_ = boxesValue(boxes);
    call("__setIcons", icons_);
}

void MoundOverlay::setSettings(const Dict& settings) {
    settings_ = pageSettings(settings);
    call("__setSettings", settings_);
}

void MoundOverlay::setPaused(bool paused) {
    paused_ = paused;
    call("__pause", paused);
}

void MoundOverlay::setVisible(bool visible) {
    visible_ = visible;
    applyShown();
}

// WebKit builds no compositor for a page whose window was never mapped: an overlay with nothing
// to draw saves its web process 60 to 100 MB. Once mapped it stays so: hidden again, it would cut
// short the page's last digging, and each later first mound would wait for the compositor.
void MoundOverlay::noteDrawing(bool drawsNow) {
    drawing_ = drawing_ || drawsNow;
    applyShown();
}

void MoundOverlay::applyShown() {
    const bool shown = visible_ && drawing_;
    // shown_ starts empty, so the first call gets past this even when the answer is hidden.
    if (shown_ == shown) return;
    shown_ = shown;
    if (!window_) return;
    if (shown)
        window_->show();
    else
        window_->hide();
}

void MoundOverlay::capture(const std::optional<Rect>& box) {
    if (box == captured_) return;
    captured_ = box;
    if (window_) window_->setInputArea(box);
}

void MoundOverlay::dig(const std::string& name, bool open) {
    call("__dig", name, open);
}

void MoundOverlay::uncover(const std::string& name) {
    std::erase_if(rects_, [&](const MoundRecord& r) { return r.name == name; });
    dig(name, true);
}

void MoundOverlay::digAged(const std::string& name, bool open) {
    call("__digAged", name, open);
}

}  // namespace nivora
