// The menu's commands: the settings they change, and the tray menu rebuilt from the state.
#include <algorithm>

#include "app/app_delegate.hpp"
#include "menu/accepted_values.hpp"
#include "menu/status_menu.hpp"
#include "settings/scene_catalogue.hpp"
#include "settings/settings.hpp"
#include "tidy/tidy_flow.hpp"

namespace nivora {

// Every command of the menu, also published as the application's actions on the session bus.
void AppDelegate::addCommands() {
    using P = ParameterType;
    // Fits a method without arguments to the handler's signature; a parameter that comes along is
    // ignored.
    auto plain = [this](void (AppDelegate::*method)()) {
        return [this, method](const std::optional<Value>&) { (this->*method)(); };
    };
    // The parameter is dereferenced without a test, so a command registered this way must be run
    // with a value.
    auto valued = [this](void (AppDelegate::*method)(const Value&)) {
        return [this, method](const std::optional<Value>& v) { (this->*method)(*v); };
    };
    commands_.add("toggle-off", P::none, plain(&AppDelegate::toggleOff));
    commands_.add("pause", P::none, plain(&AppDelegate::togglePause));
    commands_.add("shake", P::none, plain(&AppDelegate::gShake));
    commands_.add("scene", P::text, valued(&AppDelegate::gScene), accepts::scene);
    commands_.add("fall", P::text, valued(&AppDelegate::gFall), accepts::fall);
    commands_.add("glass", P::number, valued(&AppDelegate::gGlass), accepts::glass);
    commands_.add("room", P::text, valued(&AppDelegate::gRoom), accepts::room);
    commands_.add("toggle-auto", P::none, plain(&AppDelegate::gToggleAuto));
    commands_.add("toggle-zoom", P::none, plain(&AppDelegate::toggleZoom));
    commands_.add("toggle", P::text, valued(&AppDelegate::gToggle), accepts::boolKey);
    commands_.add("set", P::text, valued(&AppDelegate::gSet), accepts::keyNumber);
    commands_.add("slider", P::text, valued(&AppDelegate::sliderMoved), accepts::slider);
    commands_.add("reset", P::none, plain(&AppDelegate::gReset));
    commands_.add("toggle-login", P::none, plain(&AppDelegate::toggleLogin));
    commands_.add("show-welcome", P::none, plain(&AppDelegate::showWelcomeAgain));
    commands_.add("send-feedback", P::none, plain(&AppDelegate::sendFeedback));
    commands_.add("about", P::none, plain(&AppDelegate::showAbout));
    addTidyCommands();
    commands_.add("quit", P::none, [this](const std::optional<Value>&) {
        if (platform_.actions) platform_.actions->quit();
    });
    addPageCommands();
    addSnowCommands();
    addShelfCommands();
    // Without this port the commands still work from the tray, which runs them through commands_
    // directly. The declarations are collected here, so commands have to be added above this
    // point.
    if (!platform_.actions) return;
    platform_.actions->publish(
        commands_.declarations(),
        [this](const std::string& name, const std::optional<Value>& parameter) {
            return commands_.check(name, parameter);
        },
        guard_.wrap([this](const std::string& name, const std::optional<Value>& parameter) {
            commands_.run(name, parameter);
        }));
}

// The commands of the page-drawn looks.
void AppDelegate::addPageCommands() {
    using P = ParameterType;
    // Same adapter as in addCommands, where it is a local. These commands join the same table, so
    // addCommands calls this before it publishes.
    auto valued = [this](void (AppDelegate::*method)(const Value&)) {
        return [this, method](const std::optional<Value>& v) { (this->*method)(*v); };
    };
    commands_.add("theme", P::text, valued(&AppDelegate::pickTheme), accepts::theme);
    commands_.add("season", P::text, valued(&AppDelegate::pickSeason), accepts::season);
    commands_.add("weather", P::text, valued(&AppDelegate::pickWeather), accepts::weather);
    commands_.add("time", P::number, valued(&AppDelegate::pickTime), accepts::hour);
}

void AppDelegate::gScene(const Value& represented) {
    const std::string* id = represented.as<std::string>();
    if (!id) return;
    gs_["scene"] = *id;
    // The windows' shared context holds its own copy of the scene, which buildWindows otherwise
    // sets from gs_. There is no context until windows have been built.
    if (wallpaper_) wallpaper_->sceneId = *id;
    pushGS();
}

void AppDelegate::gFall(const Value& represented) {
    if (const std::string* id = represented.as<std::string>()) {
        gs_["fall"] = *id;
        pushGS();
    }
}

// One number drives the switch and five strengths: 0.8 turns fx on and sets all five to 0.8. With
// 0 only fx changes, so the strengths keep their last values in gs_.
void AppDelegate::gGlass(const Value& represented) {
    const double* x = represented.as<double>();
    if (!x) return;
    gs_["fx"] = *x > 0;
    if (*x > 0)
        for (const char* key : {"warp", "magnify", "rim", "chroma", "refl"}) gs_[key] = *x;
    pushGS();
}

void AppDelegate::gRoom(const Value& represented) {
    if (const std::string* id = represented.as<std::string>()) {
        gs_["room"] = *id;
        pushGS();
    }
}

void AppDelegate::gToggleAuto() {
    // Turns avoid off only when it is on and manual is not; with manual set the result is on,
    // whatever avoid was. Both are read before manual is cleared below.
    gs_["avoid"] = !settingFlag(gs_, "avoid") || settingFlag(gs_, "manual");
    gs_["manual"] = false;
    pushGS();
}

void AppDelegate::toggleZoom() {
    // A slider can leave zoom between the ends: 0.3 goes to 1 and 0.8 goes to 0, while exactly 0.5
    // goes to 1.
    gs_["zoom"] = gNum("zoom") > 0.5 ? 0.0 : 1.0;
    pushGS();
}

void AppDelegate::gShake() {
    // Returns here so that the windows are not stirred a second time below.
    if (tidyFlow_) return tidyFlow_->gShake();  // stirs the screens, then tidies
    stirScreens();
}

void AppDelegate::stirScreens() {
    for (auto& window : windows_) window->shake();
}

void AppDelegate::sliderMoved(const Value& represented) {
    const std::string* text = represented.as<std::string>();
    auto keyValue = text ? parseKeyValue(*text) : std::nullopt;
    if (!keyValue) return;
    gs_[keyValue->first] = keyValue->second;
    // Set before storing, so the position and the flag are saved and announced together.
    // gToggleAuto clears the flag again.
    if (keyValue->first == "gx" || keyValue->first == "gy") gs_["manual"] = true;
    storeSettings(platform_.defaults, gs_, overrides_);
    announceSettings();
    // The tray shows a slider as ticked steps, so unlike a dragged slider it needs the rebuild.
    rebuildMenu();
}

void AppDelegate::toggleOff() {
    wallpaperOff_ = !wallpaperOff_;
    applyPause();
    // Still needed after applyPause, which rebuilds the menu only when the pause decision changes.
    // If the user had already paused, that decision can stay the same while wallpaperOff_ differs.
    rebuildMenu();
}

void AppDelegate::togglePause() {
    userPaused_ = !userPaused_;
    applyPause();
    // As in toggleOff: a pause already forced by another cause would leave the menu showing the
    // old userPaused_.
    rebuildMenu();
}

void AppDelegate::pickTheme(const Value& represented) {
    const std::string* id = represented.as<std::string>();
    theme_ = id ? *id : "shelves";
    // The theme is handed to a window when it is made, so a new one takes new windows, and theme_
    // must be set first.
    buildWindows();
    rebuildMenu();
}

void AppDelegate::pickSeason(const Value& represented) {
    const std::string* id = represented.as<std::string>();
    season_ = id ? *id : "auto";
    // Sent to the open windows in place. The menu is not rebuilt, since rebuildMenu passes it no
    // season, weather or hour.
    for (auto& window : windows_) window->setSeason(season_);
}

void AppDelegate::pickWeather(const Value& represented) {
    const std::string* id = represented.as<std::string>();
    weather_ = id ? *id : "auto";
    for (auto& window : windows_) window->setWeather(weather_);
}

void AppDelegate::pickTime(const Value& represented) {
    const double* hour = represented.as<double>();
    // Without a number the hour returns to -1, its starting value. It is kept in hour_ so that
    // windows built later get it too.
    hour_ = hour ? *hour : -1;
    for (auto& window : windows_) window->setTime(hour_);
}

void AppDelegate::rebuildMenu() {
    if (!platform_.tray) return;
    std::vector<std::string> buried(buried_.begin(), buried_.end());
    // The icon parts come from menuIcons_, so iconsChanged must update that before it calls here.
    // The buried names arrive sorted, as the set keeps them.
    MenuState state{.gs = gs_,
                    .theme = theme_,
                    .wallpaperOff = wallpaperOff_,
                    .forcedPause = forcedPause_,
                    .userPaused = userPaused_,
                    .desktopUnreadable = menuIcons_.first,
                    .buryKeyOK = buryKeyOK_,
                    .buried = std::move(buried),
                    .snowCleared = platform_.defaults.get("snowClearedAt").has_value(),
                    .fileAgeLine = menuIcons_.second,
                    .loginEnabled = loginEnabled(),
                    .available = [this](const std::string& name) { return commands_.has(name); },
                    .editingShelves = editing()};
    platform_.tray->show(statusIcon(state), statusMenu(state),
                         guard_.wrap([this](const MenuItem& item) { chooseFromMenu(item); }));
}

void AppDelegate::chooseFromMenu(const MenuItem& item) {
    // A tray choice runs from the same table as an action from the session bus, so both end in the
    // same methods.
    commands_.run(item.action, item.represented);
}

}  // namespace nivora
