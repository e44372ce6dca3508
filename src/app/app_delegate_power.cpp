// Power and pause: the one place that decides whether the globe runs, slowly, or not at all.
#include "app/app_delegate.hpp"
#include "app/pause_policy.hpp"
#include "render/globe_renderer.hpp"

namespace nivora {
namespace {

// Without a power port the machine counts as on mains power with no power saving.
class MainsPower : public Power {
  public:
    bool onBattery() const override { return false; }
    bool lowPowerMode() const override { return false; }
    bool screenLocked() const override { return false; }
    void onChange(std::function<void()>) override {}
};

}  // namespace

void AppDelegate::startPowerWatch() {
    if (platform_.power) platform_.power->onChange(guard_.wrap([this] { applyPause(); }));
    powerTimer_ = platform_.main.every(10.0, guard_.wrap([this] { applyPause(); }));
}

void AppDelegate::applyPause() {
    static const MainsPower mains;
    const Power& power = platform_.power ? *platform_.power : static_cast<const Power&>(mains);
    const PauseDecision decision =
        decidePause({userPaused_, wallpaperOff_, gBool("pauseOnBattery")}, power);
    const bool changed = decision.pause != forcedPause_;
    forcedPause_ = decision.pause;
    for (auto& window : windows_) {
        if (GlobeRenderer* renderer = window->renderer()) renderer->setSlow(decision.slow);
        window->setForced(decision.pause);
        if (wallpaperOff_ && window->visible()) window->hide();
        if (!wallpaperOff_ && !window->visible()) window->show();
    }
    pauseOverlays(decision.pause);
    if (changed) rebuildMenu();
}

}  // namespace nivora
