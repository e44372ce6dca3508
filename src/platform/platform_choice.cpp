/*
 * Turns facts already gathered about the session into a window system and a reason, querying
 * nothing itself. A forced "x11" or "wayland" is final: if it cannot be met, the result has no
 * system rather than the other one. Otherwise Wayland with layer surfaces comes first, then X11,
 * then no system.
 */
#include "platform/platform_choice.hpp"

namespace nivora {

PlatformChoice choosePlatform(const SessionFacts& facts) {
    if (facts.forced == "x11") {
        if (facts.x11Display) return {WindowSystem::x11, "NIVORA_PLATFORM=x11"};
        return {std::nullopt, "NIVORA_PLATFORM=x11, but no X11 display is set (DISPLAY)"};
    }
    if (facts.forced == "wayland") {
        if (!facts.waylandDisplay)
            return {std::nullopt, "NIVORA_PLATFORM=wayland, but no Wayland compositor answers"};
        if (!facts.layerShell)
            return {std::nullopt,
                    "NIVORA_PLATFORM=wayland, but the compositor offers no layer surfaces "
                    "(zwlr_layer_shell_v1)"};
        return {WindowSystem::wayland, "NIVORA_PLATFORM=wayland"};
    }
    std::string unknown;
    // Any other forced value, "X11" in capitals or an empty string included, only prefixes the
    // reason; the choice then runs as if nothing were forced.
    if (facts.forced)
        unknown = "NIVORA_PLATFORM=" + *facts.forced + " is neither x11 nor wayland; ";
    if (facts.waylandDisplay && facts.layerShell)
        return {WindowSystem::wayland, unknown + "the Wayland compositor offers layer surfaces"};
    if (facts.x11Display) {
        // A compositor seen here has no layer surfaces, or the test above would have returned.
        if (facts.waylandDisplay)
            return {WindowSystem::x11,
                    unknown + "the Wayland compositor offers no layer surfaces: through Xwayland"};
        return {WindowSystem::x11, unknown + "an X11 session"};
    }
    if (facts.waylandDisplay)
        return {std::nullopt, unknown +
                                  "the Wayland compositor offers no layer surfaces "
                                  "(zwlr_layer_shell_v1) and there is no Xwayland (DISPLAY)"};
    return {std::nullopt, unknown + "neither a Wayland compositor nor an X11 display was found"};
}

}  // namespace nivora
