/*
 * Keeps a web page's picture of the snow in step with the values held here, opening and closing
 * the page as there is something to draw. State setters store their value and then call the page;
 * onMessage replays the stored values once a new page says ready, so a call made too early loses
 * nothing. Flights are queued instead, since each script has to run. The timer set by countDown
 * leads to closePage, unless new snow stops it first.
 */
#include "snow/mound_overlay.hpp"

#include <utility>

#include "base/log.hpp"
#include "base/translation.hpp"
#include "settings/settings.hpp"
#include "wallpaper/page_language.hpp"

namespace nivora {
namespace {

const Log log{"snow"};

}  // namespace

MoundOverlay::MoundOverlay(Screen screen, std::unique_ptr<OverlayWindow> window, Scheduler& timers)
    : screen_(screen), window_(std::move(window)), timers_(timers) {}

MoundOverlay::~MoundOverlay() {
    // The timer's callback uses this object, so it must not outlive it.
    stopCountDown();
    page_.reset();  // before its window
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
    call("__setLanguage", pageLanguage(_("Nivora: snow on the desktop")));
    // Read before the queue is emptied below: a flight restarts the count and so gets the full
    // delay, while without one a running count keeps its time.
    const bool flew = !flights_.empty();
    for (const std::string& flight : std::exchange(flights_, {})) send(flight);
    if (!hasSnow()) countDown(flew);
}

void MoundOverlay::evaluate(const std::string& script) {
    openPage();
    if (!ready_) {
        // A count left running could close the page while it loads, and closePage would drop the
        // queued flight.
        stopCountDown();  // the count starts once it flies
        flights_.push_back(script);
        return;
    }
    send(script);
    if (!hasSnow()) countDown(true);
}

void MoundOverlay::send(const std::string& script) {
    if (ready_) page_->evaluate(script);
}

void MoundOverlay::review() {
    if (hasSnow()) {
        stopCountDown();
        openPage();
    } else if (page_ && flights_.empty()) {
        countDown(false);  // a report with nothing to draw does not put the close off
    }
}

// WebKit keeps a compositor (and for the first page, a web process) only for a page that is
// shown: with nothing to draw there is neither page nor mapped window.
void MoundOverlay::openPage() {
    if (page_) return;
    log.debug("the mound page opens");
    page_ = window_->makeWebView();
    page_->onMessage([this](const std::string& body) { onMessage(body); });
    page_->load("app://local/mounds.html");
    applyShown();
}

void MoundOverlay::closePage() {
    stopCountDown();
    if (!page_) return;
    log.debug("the mound page closes");
    ready_ = false;
    flights_.clear();
    page_.reset();
    applyShown();
}

void MoundOverlay::countDown(bool afresh) {
    // With a count begun at 0 s, an empty report at 10 s leaves the close at 30 s; a flight at 10
    // s moves it to 40 s.
    if (closing_ && !afresh) return;
    if (closing_) timers_.cancel(*closing_);
    closing_ = timers_.after(kCloseDelay, [this] {
        // Forgotten first, so that closePage does not cancel a timer that has already fired.
        closing_.reset();
        if (!hasSnow()) closePage();
    });
}

void MoundOverlay::stopCountDown() {
    if (closing_) timers_.cancel(*std::exchange(closing_, std::nullopt));
}

void MoundOverlay::closeIfEmpty() {
    if (!hasSnow()) closePage();
}

void MoundOverlay::setMounds(std::vector<MoundRecord> records) {
    rects_ = std::move(records);
    pending_ = moundsValue(rects_);
    call("__setMounds", pending_);
    review();
}

void MoundOverlay::setAged(const std::vector<AgedRecord>& records) {
    agedRects_.clear();
    agedRects_.reserve(records.size());
    // The hit-test boxes are refreshed even when the page call is skipped: the page gets whole
    // numbers, so a left edge going from 10.2 to 10.7 changes the box but not the value sent.
    for (const AgedRecord& a : records) agedRects_.push_back(a.mound);
    PageValue aged = agedValue(records);
    if (aged != aged_) {
        aged_ = std::move(aged);
        call("__setAged", aged_);
    }
    review();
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

void MoundOverlay::applyShown() {
    const bool shown = visible_ && page_;
    // shown_ starts out empty, which equals neither true nor false, so the first call reaches the
    // window even if only to hide it.
    if (shown_ == shown) return;
    shown_ = shown;
    if (shown)
        window_->show();
    else
        window_->hide();
}

void MoundOverlay::capture(const std::optional<Rect>& box) {
    if (box == captured_) return;
    captured_ = box;
    window_->setInputArea(box);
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
