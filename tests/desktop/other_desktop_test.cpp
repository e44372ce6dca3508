/*
 * Desktop names are given to otherDesktopIconsAdvice, and its answer must contain an expected word
 * or be absent.
 */
#include "desktop/other_desktop.hpp"

#include <gtest/gtest.h>

namespace nivora {
namespace {

TEST(OtherDesktop, AdviceForTheDesktopsThatDrawIcons) {
    // The name may be a list with colons: "ubuntu:GNOME" must still be taken as GNOME. Unlisted
    // and empty names get no advice.
    struct Case {
        const char* current;
        const char* mentions;  // nullptr: no advice
    } cases[] = {
        {"XFCE", "Xfce"},
        {"X-Cinnamon", "Cinnamon"},
        {"MATE", "gsettings"},
        {"KDE", "Plasma"},
        {"LXDE", "PCManFM"},
        {"LXQt", "PCManFM-Qt"},
        {"ubuntu:GNOME", "GNOME"},
        {"i3", nullptr},
        {"", nullptr},
        {"Openbox", nullptr},
    };
    for (const Case& c : cases) {
        const auto advice = otherDesktopIconsAdvice(c.current);
        if (!c.mentions) {
            EXPECT_FALSE(advice) << c.current;
            // Without this the null word would reach find below.
            continue;
        }
        ASSERT_TRUE(advice) << c.current;
        EXPECT_NE(advice->find(c.mentions), std::string::npos) << c.current;
    }
}

}  // namespace
}  // namespace nivora
