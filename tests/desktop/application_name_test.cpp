/*
 * Checks that isApplicationName goes by the last extension in any letter case, and that a bare
 * "app" or an empty name is no application.
 */
#include "desktop/application_name.hpp"

#include <gtest/gtest.h>

namespace nivora {

TEST(ApplicationName, LaunchersAndBundlesInAnyCase) {
    for (const char* app :
         {"Mail.app", "GAME.APP", "firefox.desktop", "Tool.AppImage", "x.appimage"})
        EXPECT_TRUE(isApplicationName(app)) << app;
    for (const char* file : {"app", "Report.pdf", "apps", "notes.app.txt", ".desktop.bak", ""})
        EXPECT_FALSE(isApplicationName(file)) << file;
}

}  // namespace nivora
