/*
 * Combines choices and power state into two independent flags: a user pause on battery, with the
 * setting on and low power off, sets both.
 */
#include "app/pause_policy.hpp"

namespace nivora {

PauseDecision decidePause(const PauseChoices& choices, const Power& power) {
    const bool pob = choices.pauseOnBattery;
    const bool low = power.lowPowerMode();
    PauseDecision out;
    out.slow = pob && !low && power.onBattery();
    out.pause = choices.userPaused || (pob && low) || choices.wallpaperOff || power.screenLocked();
    return out;
}

}  // namespace nivora
