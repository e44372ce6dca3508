/*
 * Holds the program's commands and shows their state in the tray, the desktop's own menu and the
 * platform's published actions. Nothing is shown until open() supplies the functions that describe
 * the program. From then on rebuild() takes one snapshot and passes it to the tray and the
 * observers, while action states are sent out only where they changed.
 */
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
    const std::vector<ActionDeclaration> declared = commands_.declarations();
    // Records the states that publish() hands over below, so that the closing rebuild sends only
    // those that have changed since.
    for (const ActionDeclaration& action : declared)
        if (action.state) states_[action.name] = *action.state;
    if (platform_.actions)
        platform_.actions->publish(
            declared,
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
    // Kept for iconsChanged(), which rebuilds only when newly gathered rows differ from these.
    shownRows_ = state.icons;
    if (platform_.tray) show(state);
    publishStates();
    for (const auto& observer : observers_) observer(state);
}

// Every change of the program's state passes through a rebuild: the actions' states follow it.
void MenuController::publishStates() {
    if (!platform_.actions) return;
    for (const ActionDeclaration& action : commands_.declarations()) {
        if (!action.state) continue;
        // A command added after open() has no record yet, so its state is sent at once. A known
        // one is sent only on a change: false on record and true now is stored and sent, true
        // again is skipped.
        auto [it, added] = states_.try_emplace(action.name, *action.state);
        if (!added && it->second == *action.state) continue;
        it->second = *action.state;
        platform_.actions->setState(action.name, *action.state);
    }
}

Menu MenuController::desktopItems() const {
    // Before open() there is no state to describe, so the desktop gets no items.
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
    // Icon changes that leave the menu's rows the same cost a comparison and no rebuild; before
    // open() they are ignored.
    if (iconRows_ && iconRows_() != shownRows_) rebuild();
}

// Needs a tray: rebuild() checks for one before calling.
void MenuController::show(const MenuState& state) {
    platform_.tray->show(statusIcon(state), statusMenu(state),
                         guard_.wrap([this](const MenuItem& item) {
                             commands_.run(item.action, item.represented);
                         }));
}

}  // namespace nivora
