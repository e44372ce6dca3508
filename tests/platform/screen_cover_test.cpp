// Whether the window stack hides a screen: full-screen or maximised windows on it, or any window
// over nine tenths of it; each screen on its own.
#include "platform/screen_cover.hpp"

#include <gtest/gtest.h>

namespace nivora {
namespace {

// The two screens meet at x = 1440 and differ in size, so one window can reach both and each share
// has to be measured against the screen's own area.
const Rect kLeft{0, 0, 1440, 900};
const Rect kRight{1440, 0, 1280, 800};

TEST(ScreenCover, TheStackDecidesForEachScreen) {
    struct Case {
        std::string what;
        StackedWindow window;
        bool left, right;
    };
    // The two flags stand for full screen and maximised. A maximised window counts even below nine
    // tenths: above the big dock it fills 700 of 900 rows, 78%. Without a flag the share decides:
    // 860 / 900 is 95.6% and 765 / 900 is 85%, while the straddling window takes 50% of the left
    // screen and 56% of the right.
    const std::vector<Case> cases{
        {"full screen on the left", {{0, 0, 1440, 900}, true, false}, true, false},
        {"full screen on the right", {{1440, 0, 1280, 800}, true, false}, false, true},
        {"maximised below a panel", {{0, 30, 1440, 870}, false, true}, true, false},
        {"maximised under a big dock", {{0, 0, 1440, 700}, false, true}, true, false},
        {"a plain window over 95%", {{0, 0, 1440, 860}, false, false}, true, false},
        {"a plain window over 85%", {{0, 0, 1440, 765}, false, false}, false, false},
        {"half on each screen", {{720, 0, 1440, 900}, false, false}, false, false},
        {"a small window", {{100, 100, 400, 300}, false, false}, false, false},
        {"spanning both screens", {{0, 0, 2720, 900}, false, false}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(screenCovered(kLeft, {c.window}), c.left) << c.what;
        EXPECT_EQ(screenCovered(kRight, {c.window}), c.right) << c.what;
    }
}

TEST(ScreenCover, AnyCoveringWindowCountsFocusedOrNot) {
    const std::vector<StackedWindow> stack{{{100, 100, 300, 200}, false, false},
                                           {{0, 0, 1440, 900}, true, false},
                                           {{200, 200, 300, 200}, false, false}};
    EXPECT_TRUE(screenCovered(kLeft, stack));
    EXPECT_FALSE(screenCovered(kLeft, {}));
    // A screen without area counts as uncovered, although a full-screen window starts at the same
    // corner.
    EXPECT_FALSE(screenCovered({0, 0, 0, 0}, stack));
}

}  // namespace
}  // namespace nivora
