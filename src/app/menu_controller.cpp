#include "app/menu_controller.hpp"

#include "platform/app_actions.hpp"
#include "platform/tray.hpp"

namespace nivora {

MenuController::MenuController(Platform& platform) : platform_(platform) {
    commands_.add("quit", ParameterType::none, [this](const std::optional<Value>&) {
        if (platform_.actions) platform_.actions->quit();
    });
}

void MenuController::open(std::function<MenuState()> state) {
    state_ = std::move(state);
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
    if (platform_.tray && state_) show(state_());
}

Menu MenuController::desktopItems() const {
    if (!state_) return {};
    MenuItem own;
    own.title = "Nivora";
    own.submenu = statusMenu(state_());
    Menu items{own};
    if (commands_.has("preferences")) {
        MenuItem preferences;
        preferences.title = "Nivora Preferences\u2026";
        preferences.action = "preferences";
        items.push_back(preferences);
    }
    return items;
}

void MenuController::iconsChanged() {
    if (!platform_.tray || !state_) return;
    const MenuState state = state_();
    if (std::pair(state.desktopUnreadable, state.fileAgeLine) != iconRows_) show(state);
}

void MenuController::show(const MenuState& state) {
    iconRows_ = {state.desktopUnreadable, state.fileAgeLine};
    platform_.tray->show(statusIcon(state), statusMenu(state),
                         guard_.wrap([this](const MenuItem& item) {
                             commands_.run(item.action, item.represented);
                         }));
}

}  // namespace nivora
