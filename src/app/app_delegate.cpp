/*
 * Launches the program and keeps the wallpaper windows, overlays, tray menu and stored settings in
 * step with one settings dictionary and one icon model. start() loads the state first, builds the
 * windows from it, adds the watches and commands, then announces the settings again. Later changes
 * edit gs_ and go through pushGS, which stores them, tells windows and observers and rebuilds the
 * menu. Icon changes come in through iconsChanged, and a screen change builds the windows anew
 * from the same members.
 */
#include "app/app_delegate.hpp"

#include "app/asset_root.hpp"
#include "app/login.hpp"
#include "desktop/freshness.hpp"
#include "render/globe_settings.hpp"
#include "settings/number_text.hpp"
#include "settings/scene_catalogue.hpp"
#include "settings/settings.hpp"
#include "tidy/tidy_flow.hpp"
#include "tidy/tidy_ui.hpp"

namespace nivora {
namespace {

// Items that are not strings are left out, so the result can be shorter than the stored array:
// "a", 3, "b" gives two names. A missing value, or one that is no array, gives none.
std::vector<std::string> stringsOf(const std::optional<Value>& value) {
    std::vector<std::string> out;
    if (!value || !value->is<Array>()) return out;
    for (const auto& item : *value->as<Array>())
        if (auto s = item.as<std::string>()) out.push_back(*s);
    return out;
}

}  // namespace

AppDelegate::AppDelegate(Platform platform, Options options, PictureAhead* sceneAhead)
    : platform_(std::move(platform)), options_(std::move(options)), sceneAhead_(sceneAhead) {
    for (auto& name : stringsOf(platform_.defaults.get("buriedNames"))) buried_.insert(name);
    if (platform_.desktop)
        desktop_ = std::make_unique<DesktopShell>(platform_, *platform_.desktop, icons_);
    else
        icons_.turnOff("this display has no desktop icon layer");
    icons_.observe(guard_.wrap([this] { iconsChanged(); }));
}

// The launch, in its fixed order. Linux copies have no updater and no edit menu.
void AppDelegate::start() {
    migrateFromQuen();
    repairLogin();
    loadShelves();
    readTimeAndTheme();
    assetRoot_ = findAssetRoot(options_);
    readShelfNames();
    loadGS();  // nothing shows the settings yet
    buryFromCommandLine();
    buildWindows();
    platform_.screens.onChange(guard_.wrap([this] { buildWindows(); }));
    startTidy();
    showFirstWelcome();
    startDesktop();
    startMouseWatch();
    startPowerWatch();
    // buildWindows has already applied a pause state without this flag, so it is applied again
    // here.
    if (options_.has("--pause")) {
        userPaused_ = true;
        applyPause();
    }
    // Before rebuildMenu, because the menu asks commands_ which commands exist.
    addCommands();
    loadGS();  // now every window and overlay receives them
    rebuildMenu();
    registerHotKeys();
    selfTest();
}

// The icon layer above the wallpaper windows just built.
void AppDelegate::startDesktop() {
    if (!desktop_) return;
    // On the loop's first turn: listing the folder and loading the icon theme take a while,
    // and the launch must reach the loop (and its signal handlers) at once.
    platform_.main.post(guard_.wrap([this] { desktop_->showIcons(); }));
}

// Static, so it can run before a delegate exists: it reads the same options and settings as the
// launch to name the picture. No --theme counts as the globe, as in theme_.
std::optional<std::filesystem::path> AppDelegate::firstScenePicture(const SettingsStore& defaults,
                                                                    const Options& options) {
    if (auto theme = options.value("--theme"); theme && *theme != "globe") return std::nullopt;
    const LoadedSettings loaded = loadSettings(defaults, options);
    if (!loaded.useGpu) return std::nullopt;
    const std::string scene = resolveScene(GlobeSettings::read(loaded.gs).scene);
    return findAssetRoot(options).string() + scenePicture(scene);
}

void AppDelegate::readTimeAndTheme() {
    if (auto time = options_.value("--time")) hour_ = parseNumber(*time).value_or(-1);
    if (auto theme = options_.value("--theme")) theme_ = *theme;
}

void AppDelegate::readShelfNames() {
    auto stored = platform_.defaults.get("shelfNames");
    auto names = stringsOf(stored);
    // Only a complete, all-string list of 18 replaces the empty plates.
    if (names.size() == 18 && stored->as<Array>()->size() == 18) shelfNames_ = names;
}

void AppDelegate::buryFromCommandLine() {
    auto list = options_.value("--bury");
    if (!list) return;
    size_t start = 0;
    // Splits at commas and skips empty pieces: "a,,b" adds "a" and "b". At the last piece comma
    // becomes the list's size, so start ends one past it and the loop stops.
    while (start <= list->size()) {
        size_t comma = list->find(',', start);
        if (comma == std::string::npos) comma = list->size();
        if (comma > start) buried_.insert(list->substr(start, comma - start));
        start = comma + 1;
    }
}

double AppDelegate::gNum(const std::string& key) const {
    // Qualified, because a plain gNum would find this member and hide the free function.
    return nivora::gNum(gs_, key);
}
bool AppDelegate::gBool(const std::string& key) const {
    return nivora::gBool(gs_, key);
}

void AppDelegate::loadGS() {
    auto loaded = loadSettings(platform_.defaults, options_);
    gs_ = std::move(loaded.gs);
    overrides_ = std::move(loaded.overrides);
    useGpu_ = loaded.useGpu;
    announceSettings();
}

void AppDelegate::pushGS() {
    storeSettings(platform_.defaults, gs_, overrides_);
    announceSettings();
    rebuildMenu();
}

void AppDelegate::announceSettings() {
    for (auto& window : windows_) window->setSettings(effectiveGS());
    for (SettingsObserver* observer : observers_) observer->settingsChanged(effectiveGS());
}

void AppDelegate::gToggle(const Value& represented) {
    auto key = represented.as<std::string>();
    if (!key) return;
    gs_[*key] = !gBool(*key);
    pushGS();
    // The toggled key may be pauseOnBattery, which applyPause reads, so the pause is decided now
    // and not at the next timer tick.
    applyPause();
}

void AppDelegate::gSet(const Value& represented) {
    auto text = represented.as<std::string>();
    if (!text) return;
    auto keyValue = parseKeyValue(*text);
    if (!keyValue) return;
    gs_[keyValue->first] = keyValue->second;
    pushGS();
}

void AppDelegate::gReset() {
    gs_ = gDefaults();
    pushGS();
}

void AppDelegate::iconsChanged() {
    // The flow hears of the change first, since its oldestDays is read below for the menu's age
    // line.
    if (tidyFlow_) tidyFlow_->iconsChanged();
    for (auto& window : windows_) window->update(icons_);
    pushMounds();
    const std::optional<double> oldest = tidyFlow_ ? tidyFlow_->oldestDays() : std::nullopt;
    std::pair<bool, std::string> shown{icons_.folder() == DesktopFolder::unreadable,
                                       ageSeenText(icons_, oldest, gs_)};
    if (shown == menuIcons_) return;
    // Stored before the rebuild, because rebuildMenu reads both parts from menuIcons_.
    menuIcons_ = std::move(shown);
    rebuildMenu();
}

void AppDelegate::buildWindows() {
    if (!platform_.windows) return;
    for (auto& window : windows_) window->hide();
    windows_.clear();
    // Made once and kept for later builds; what can change between builds is assigned again below,
    // before a new window reads it.
    if (!wallpaper_)
        wallpaper_.emplace(WallpaperContext{*platform_.windows,
                                            platform_.screens,
                                            platform_.main,
                                            platform_.queues,
                                            assetRoot_,
                                            "christmas",
                                            true,
                                            {}});
    wallpaper_->root = assetRoot_;
    wallpaper_->sceneId = settingText(gs_, "scene");
    wallpaper_->useGpu = useGpu_;
    wallpaper_->fullQuality = options_.has("--full-quality");
    wallpaper_->initialSettings = effectiveGS();
    wallpaper_->sceneAhead = sceneAhead_;
    for (const Screen& screen : platform_.screens.list())
        windows_.push_back(std::make_unique<WallpaperWindow>(*wallpaper_, screen, hour_, theme_));
    // New windows wait for their pages: these are stored and sent once each page is ready.
    for (auto& window : windows_) {
        window->setNames(shelfNames_);
        window->setSettings(effectiveGS());
        window->update(icons_);
    }
    buildOverlays();
    syncShelves();
    // After buildOverlays, so the new overlays get the pause too. It also shows windows not yet
    // visible, unless the wallpaper is off.
    applyPause();
}

}  // namespace nivora
