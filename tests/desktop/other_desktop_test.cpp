/*
 * Feeds desktop names to otherDesktopIconsAdvice, which gives either a text or nothing, and looks
 * for a telling word in the text, then for the wording in a French session.
 */
#include "desktop/other_desktop.hpp"

#include <gtest/gtest.h>

#include "support/session_language.hpp"

namespace nivora {
namespace {

TEST(OtherDesktop, AdviceForTheDesktopsThatDrawIcons) {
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
    // "ubuntu:GNOME" must match by one part of the name; an empty name gets no advice.
    for (const Case& c : cases) {
        const auto advice = otherDesktopIconsAdvice(c.current);
        // Has to come before the search below: find with a null pointer is undefined.
        if (!c.mentions) {
            EXPECT_FALSE(advice) << c.current;
            continue;
        }
        ASSERT_TRUE(advice) << c.current;
        EXPECT_NE(advice->find(c.mentions), std::string::npos) << c.current;
    }
}

// The welcome tells it in the user's language, the command in it unchanged.
TEST(OtherDesktop, AdviceInTheUsersLanguage) {
    // Has to exist before the advice is asked for, which comes back as finished text.
    test::SessionLanguage french("fr");
    const auto advice = otherDesktopIconsAdvice("MATE");
    ASSERT_TRUE(advice);
    EXPECT_TRUE(advice->starts_with("MATE dessine ses propres icônes")) << *advice;
    EXPECT_NE(advice->find("« gsettings set org.mate.background show-desktop-icons false »"),
              std::string::npos)
        << *advice;
}

}  // namespace
}  // namespace nivora
