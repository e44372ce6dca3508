#include "app/menu_controller.hpp"

#include "platform/app_actions.hpp"
#include "platform/tray.hpp"

namespace nivora {

MenuController::MenuController(Platform& platform) : platform_(platform) {
    commands_.add("quit", [this] {
        if (platform_.actions) platform_.actions->quit();
    });
}

void MenuController::open(std::function<MenuState()> state, std::function<IconRows()> iconRows) {
    state_ = std::move(state);
    iconRows_ = std::move(iconRows);
    if (platform_.actions)
        platform_.actions->publish(
            commands_.declarations(),
            [this](const std::string& name, const std::optional<Value>& parameter) {
                return commands_.check(name, parameter);
            },
            guard_.wrap([this](const std::string& name, const std::optional<Value>& parameter) {
                commands_.run(name, parameter);
            }));
    rebuild();
}

void MenuController::rebuild() {
    if (!state_) return;
    const MenuState state = state_();
    shownRows_ = state.icons;
    if (platform_.tray) show(state);
    for (const auto& observer : observers_) observer(state);
}

void MenuController::iconsChanged() {
    if (iconRows_ && iconRows_() != shownRows_) rebuild();
}

void MenuController::show(const MenuState& state) {
    platform_.tray->show(statusIcon(state), statusMenu(state),
                         guard_.wrap([this](const MenuItem& item) {
                             commands_.run(item.action, item.represented);
                         }));
}

}  // namespace nivora
