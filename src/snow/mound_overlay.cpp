#include "snow/mound_overlay.hpp"

namespace nivora {
namespace {

const char* flag(bool on) {
    return on ? "true" : "false";
}

}  // namespace

MoundOverlay::MoundOverlay(Screen screen, std::unique_ptr<WebView> web)
    : screen_(screen), web_(std::move(web)) {
    web_->onMessage([this](const std::string& body) { onMessage(body); });
    web_->load("app://local/mounds.html");
}

void MoundOverlay::onMessage(const std::string& body) {
    if (body != "ready") return;
    ready_ = true;
    if (paused_) call("__pause(true)");
    call("__setMounds(" + pendingJSON_ + ")");
    call("__setAged(" + agedJSON_ + ")");
    if (!settingsJSON_.empty()) call("__setSettings(" + settingsJSON_ + ")");
    call("__setIcons(" + iconsJSON_ + ")");
}

void MoundOverlay::call(const std::string& js) {
    if (ready_) web_->evaluate("window." + js);
}

void MoundOverlay::setMounds(std::vector<MoundRecord> records) {
    rects_ = std::move(records);
    pendingJSON_ = moundsJSON(rects_);
    call("__setMounds(" + pendingJSON_ + ")");
}

void MoundOverlay::setAged(const std::vector<AgedRecord>& records) {
    agedRects_.clear();
    agedRects_.reserve(records.size());
    for (const AgedRecord& a : records) agedRects_.push_back({a.name, a.l, a.t, a.r, a.b});
    std::string json = agedJSON(records);
    if (json == agedJSON_) return;
    agedJSON_ = std::move(json);
    call("__setAged(" + agedJSON_ + ")");
}

void MoundOverlay::setIcons(std::string json) {
    iconsJSON_ = std::move(json);
    call("__setIcons(" + iconsJSON_ + ")");
}

void MoundOverlay::setSettings(std::string json) {
    settingsJSON_ = std::move(json);
    call("__setSettings(" + settingsJSON_ + ")");
}

void MoundOverlay::setPaused(bool paused) {
    paused_ = paused;
    call(std::string("__pause(") + flag(paused) + ")");
}

void MoundOverlay::dig(const std::string& name, bool open) {
    call("__dig(" + jsonName(name) + ", " + flag(open) + ")");
}

void MoundOverlay::digAged(const std::string& name, bool open) {
    call("__digAged(" + jsonName(name) + ", " + flag(open) + ")");
}

}  // namespace nivora
