#pragma once
// The program's place in the session: the login item and the data of an earlier copy, the hot
// keys, the welcome, about and feedback.
#include <memory>

#include "app/desktop_controller.hpp"
#include "app/login.hpp"
#include "app/menu_controller.hpp"
#include "app/tidy_controller.hpp"
#include "app/wallpaper_controller.hpp"
#include "base/life_guard.hpp"

namespace nivora {

class SessionController {
  public:
    SessionController(Platform& platform, const Options& options, DesktopController& desktop,
                      WallpaperController& wallpaper, TidyController& tidy, MenuController& menu);
    ~SessionController();

    // Moves an earlier copy's data and login entry in, and mends the login entry.
    void settleInstall();
    void registerHotKeys();
    // The welcome on the first run, unless the command line skips it.
    void welcomeOnFirstRun();
    // "--selftest": makes a shelf a few seconds after the launch.
    void scheduleSelfTest();

    bool loginEnabled() const;
    bool buryKeyOK() const { return buryKeyOK_; }

  private:
    void addCommands(Commands& commands);
    void toggleLogin();
    void showWelcome(bool first);
    void showAbout();
    void setUpShortcuts();
    void sendFeedback();

    Platform& platform_;
    const Options& options_;
    DesktopController& desktop_;
    WallpaperController& wallpaper_;
    TidyController& tidy_;
    MenuController& menu_;
    std::unique_ptr<Login> login_;
    bool buryKeyOK_ = false;
    LifeGuard guard_;
};

}  // namespace nivora
