#include "app/preferences_controller.hpp"

#include "menu/preference_pages.hpp"

namespace nivora {

PreferencesController::PreferencesController(Platform& platform, const Options& options,
                                             MenuController& menu, std::filesystem::path assetRoot)
    : platform_(platform), options_(options), menu_(menu), assetRoot_(std::move(assetRoot)) {
    if (!platform_.preferences) return;
    menu_.commands().add("preferences", [this] { show(); });
    menu_.observe(guard_.wrap([this](const MenuState& state) {
        if (platform_.preferences->isOpen()) platform_.preferences->update(pages(state));
    }));
}

void PreferencesController::start() {
    if (!platform_.preferences) return;
    if (platform_.actions) platform_.actions->onActivate(guard_.wrap([this] { show(); }));
    if (options_.has("--preferences")) show();
}

void PreferencesController::show() {
    if (!platform_.preferences || !menu_.isOpen()) return;
    platform_.preferences->show(pages(menu_.current()), guard_.wrap([this](const MenuItem& item) {
        menu_.commands().run(item.action, item.represented);
    }));
}

// The window holds every setting, whichever look the tray's menu is for.
PreferencePages PreferencesController::pages(const MenuState& state) const {
    return preferencePages(globeMenu(state), assetRoot_);
}

}  // namespace nivora
