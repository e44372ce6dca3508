#pragma once
// The preferences window: opened by its command, by another start of the program and by the
// "--preferences" option, and kept in step with the menu's state while it is open.
#include <filesystem>

#include "app/menu_controller.hpp"
#include "base/life_guard.hpp"
#include "platform/platform.hpp"
#include "settings/options.hpp"

namespace nivora {

class PreferencesController {
  public:
    PreferencesController(Platform& platform, const Options& options, MenuController& menu,
                          std::filesystem::path assetRoot);

    // Once the menu is open: shows the window when the command line asks, and from now on
    // whenever another start asks.
    void start();
    void show();

  private:
    PreferencePages pages(const MenuState& state) const;
    void confirmReset();

    Platform& platform_;
    const Options& options_;
    MenuController& menu_;
    std::filesystem::path assetRoot_;
    LifeGuard guard_;
};

}  // namespace nivora
