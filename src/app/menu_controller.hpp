#pragma once
// The menu's commands, published as the application's actions on the session bus, and the tray
// menu shown from the state of the whole program.
#include <functional>
#include <map>
#include <string>
#include <vector>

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

    // Once every command is added: publishes them and shows the menu of state() from now on;
    // iconRows() is the part of it the icons fill.
    void open(std::function<MenuState()> state, std::function<IconRows()> iconRows);
    // Shows the menu of the current state and tells the observers; nothing before open.
    void rebuild();
    bool isOpen() const { return bool(state_); }
    // The state the menu shows; only once open.
    MenuState current() const { return state_(); }
    // Hears every rebuild, after the tray.
    void observe(std::function<void(const MenuState&)> observer) {
        observers_.push_back(std::move(observer));
    }
    // The program's items on the empty desktop's menu: the tray menu under the program's name,
    // and its preferences when it has them. Nothing before open.
    Menu desktopItems() const;
    // The icons changed: the menu is rebuilt only when the rows they fill read otherwise.
    void iconsChanged();

    void settingsChanged(const Dict&) override { rebuild(); }

  private:
    void show(const MenuState& state);
    void publishStates();

    Platform& platform_;
    Commands commands_;
    std::function<MenuState()> state_;
    std::function<IconRows()> iconRows_;
    IconRows shownRows_;
    std::map<std::string, Value> states_;  // as last published
    std::vector<std::function<void(const MenuState&)>> observers_;
    LifeGuard guard_;
};

}  // namespace nivora
