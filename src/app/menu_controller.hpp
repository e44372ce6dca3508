#pragma once
// The menu's commands, published as the application's actions on the session bus, and the tray
// menu shown from the state of the whole program.
#include <functional>
#include <string>
#include <utility>

#include "app/settings_controller.hpp"
#include "base/life_guard.hpp"
#include "menu/commands.hpp"
#include "menu/status_menu.hpp"
#include "platform/platform.hpp"

namespace nivora {

class MenuController : public SettingsObserver {
  public:
    explicit MenuController(Platform& platform);

    // Every controller adds its own during the launch.
    Commands& commands() { return commands_; }
    const Commands& commands() const { return commands_; }

    // Once every command is added: publishes them and shows the menu of state() from now on.
    void open(std::function<MenuState()> state);
    // Shows the menu of the current state; nothing before open.
    void rebuild();
    // The program's items on the empty desktop's menu: the tray menu under the program's name,
    // and its preferences when it has them. Nothing before open.
    Menu desktopItems() const;
    // The icons changed: the menu is rebuilt only when the rows they fill read otherwise.
    void iconsChanged();

    void settingsChanged(const Dict&) override { rebuild(); }

  private:
    void show(const MenuState& state);

    Platform& platform_;
    Commands commands_;
    std::function<MenuState()> state_;
    std::pair<bool, std::string> iconRows_;  // as last shown
    LifeGuard guard_;
};

}  // namespace nivora
