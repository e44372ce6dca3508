#pragma once
// Which windowing system the program draws through, chosen once at start from the session.
#include <optional>
#include <string>

namespace nivora {

enum class WindowSystem { x11, wayland };

struct SessionFacts {
    std::optional<std::string> forced;  // NIVORA_PLATFORM, when set
    bool waylandDisplay = false;        // WAYLAND_DISPLAY names a compositor we reached
    bool layerShell = false;            // that compositor offers layer surfaces
    bool x11Display = false;            // DISPLAY is set
};

struct PlatformChoice {
    std::optional<WindowSystem> system;  // none: nothing to draw on
    std::string reason;                  // for the log, or for the user when there is none
};

// Wayland where the compositor lets a client be the desktop (layer surfaces), else X11 (on
// GNOME through Xwayland); NIVORA_PLATFORM=x11|wayland overrides.
PlatformChoice choosePlatform(const SessionFacts& facts);

}  // namespace nivora
