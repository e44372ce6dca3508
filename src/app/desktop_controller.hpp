#pragma once
// The desktop's icons: the icon layer and its model, and the names of the icons buried in snow.
#include <memory>
#include <set>
#include <string>

#include "app/menu_controller.hpp"
#include "app/settings_controller.hpp"
#include "base/life_guard.hpp"
#include "desktop/desktop_shell.hpp"
#include "desktop/icon_model.hpp"
#include "platform/platform.hpp"
#include "settings/options.hpp"

namespace nivora {

class DesktopController : public SettingsObserver {
  public:
    // The menu outlives the controller.
    DesktopController(Platform& platform, MenuController& menu);

    // Empty without the icon layer.
    IconModel& icons() { return icons_; }
    const IconModel& icons() const { return icons_; }
    // The icon layer and what it keeps; none without desktop ports.
    DesktopShell* shell() { return shell_.get(); }
    IconLayer* layer() { return shell_ ? shell_->layer() : nullptr; }
    bool iconsShown() const { return shell_ && shell_->on(); }
    std::set<std::string>& buried() { return buried_; }
    const std::set<std::string>& buried() const { return buried_; }

    // The stored buried names and those of "--bury a,b".
    void readBuried(const Options& options);
    // Soon after the launch: listing the folder and loading the icon theme take a while.
    void showIcons();
    // The Trash icon shown or not.
    void settingsChanged(const Dict& settings) override;

  private:
    Platform& platform_;
    IconModel icons_;
    std::unique_ptr<DesktopShell> shell_;
    std::set<std::string> buried_;
    bool trashShown_ = false;  // as the settings last said, for each layer made
    LifeGuard guard_;
};

}  // namespace nivora
