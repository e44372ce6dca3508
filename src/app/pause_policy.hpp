#pragma once
// How the user's choices and the machine's power state combine into one pause and a slow mode.
#include "platform/power.hpp"

namespace nivora {

struct PauseChoices {
    bool userPaused = false;
    bool wallpaperOff = false;
    bool pauseOnBattery = true;  // the "pauseOnBattery" setting
};

struct PauseDecision {
    bool slow = false;   // half the frame rate
    bool pause = false;  // no frames at all
    bool operator==(const PauseDecision&) const = default;
};

// The battery is asked only when it matters: with the setting on and no power saving. While the
// screen saver runs or the session is locked everything pauses, whatever the setting.
PauseDecision decidePause(const PauseChoices& choices, const Power& power);

}  // namespace nivora
