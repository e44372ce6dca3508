/*
 * Runs choosePlatform over a table of session facts and checks both the window system it picks and
 * the reason it gives.
 */
#include "platform/platform_choice.hpp"

#include <gtest/gtest.h>

namespace nivora {
namespace {

struct Case {
    const char* name;
    // In order: the forced system's name ({} for none), then whether there is a Wayland
    // compositor, layer surfaces and an X display.
    SessionFacts facts;
    // Empty when no system can be used; a reason is still expected then.
    std::optional<WindowSystem> system;
    // Matched anywhere in the reason, so the words around it may change.
    const char* reasonHas;
};

TEST(PlatformChoice, FollowsTheSessionAndTheOverride) {
    const auto x11 = WindowSystem::x11, wayland = WindowSystem::wayland;
    // A forced system that the session lacks gives none, with no fallback: "x11" with true, true,
    // false yields nullopt, though unforced the same facts yield wayland. An unknown word such as
    // "mir" leaves the choice to the session.
    const Case cases[] = {
        {"plain X11", {{}, false, false, true}, x11, "X11 session"},
        {"sway with Xwayland", {{}, true, true, true}, wayland, "layer surfaces"},
        {"sway without Xwayland", {{}, true, true, false}, wayland, "layer surfaces"},
        {"GNOME", {{}, true, false, true}, x11, "through Xwayland"},
        {"GNOME without Xwayland", {{}, true, false, false}, std::nullopt, "no Xwayland"},
        {"nothing at all", {{}, false, false, false}, std::nullopt, "neither"},
        {"forced X11 on sway", {"x11", true, true, true}, x11, "NIVORA_PLATFORM=x11"},
        {"forced X11 without one", {"x11", true, true, false}, std::nullopt, "DISPLAY"},
        {"forced Wayland", {"wayland", true, true, true}, wayland, "NIVORA_PLATFORM=wayland"},
        {"forced Wayland on GNOME",
         {"wayland", true, false, true},
         std::nullopt,
         "no layer surfaces"},
        {"forced Wayland without one",
         {"wayland", false, false, true},
         std::nullopt,
         "no Wayland compositor"},
        {"an unknown word", {"mir", true, true, true}, wayland, "neither x11 nor wayland"},
    };
    for (const Case& c : cases) {
        const PlatformChoice choice = choosePlatform(c.facts);
        EXPECT_EQ(choice.system, c.system) << c.name;
        EXPECT_NE(choice.reason.find(c.reasonHas), std::string::npos)
            << c.name << ": " << choice.reason;
    }
}

}  // namespace
}  // namespace nivora
