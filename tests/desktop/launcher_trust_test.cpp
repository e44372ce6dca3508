/*
 * Runs one table of launcher facts through openWayOf and showsOwnLook and ties the two together: a
 * look of its own goes with OpenWay::launch and with no other answer.
 */
#include "desktop/launcher_trust.hpp"

#include <gtest/gtest.h>

namespace nivora {
namespace {

TEST(LauncherTrust, ALauncherRunsOnlyWhenTrustedAndExecutableOrPackaged) {
    struct Case {
        const char* what;
        LaunchFacts facts;
        OpenWay way;
    };
    // The flags stand for launcher, executable, trusted and packaged, in that order. {true, true,
    // false, false} lacks trust and asks; a packaged launcher needs neither of the middle two.
    const Case cases[] = {
        {"a document", {false, false, false, false}, OpenWay::openWithDefault},
        {"an executable script or program", {false, true, true, false}, OpenWay::openWithDefault},
        {"a launcher saved from the web", {true, false, false, false}, OpenWay::ask},
        {"executable but never trusted", {true, true, false, false}, OpenWay::ask},
        {"trusted but not executable", {true, false, true, false}, OpenWay::ask},
        {"trusted and executable", {true, true, true, false}, OpenWay::launch},
        {"a package's launcher, linked", {true, false, false, true}, OpenWay::launch},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(openWayOf(c.facts), c.way) << c.what;
        // Its own name and icon exactly when it would run.
        EXPECT_EQ(showsOwnLook(c.facts), c.way == OpenWay::launch) << c.what;
    }
}

}  // namespace
}  // namespace nivora
