/*
 * Builds the program out of its controllers and starts them in one fixed sequence. The controllers
 * are handed the shared platform, the options and the controllers made before them. launch() reads
 * what is stored, starts the wallpaper and the tidy, and opens the menu only after that. The menu
 * pulls its contents through menuState() and iconRows(), which gather a fresh snapshot on each
 * call, while changes to icons, stored settings and the Desktop folder come back in through
 * callbacks.
 */
#include "app/application.hpp"

#include "app/asset_root.hpp"
#include "desktop/freshness.hpp"
#include "render/globe_settings.hpp"
#include "settings/scene_catalogue.hpp"
#include "settings/settings.hpp"

namespace nivora {

// Members are made in the order the header declares them, whatever the order written here, so
// moving a declaration there can hand a controller a reference to one that does not exist yet.
Application::Application(Platform platform, Options options, PictureAhead* sceneAhead)
    : platform_(std::move(platform)),
      options_(std::move(options)),
      menu_(platform_),
      settings_(platform_.defaults, options_, menu_.commands()),
      desktop_(platform_, menu_),
      wallpaper_(platform_, options_, settings_, desktop_.icons(), menu_, sceneAhead),
      tidy_(platform_, settings_, desktop_, wallpaper_, menu_,
            [this] {
                // snow_ is made after tidy_, so this callback must not run before the constructor
                // has finished.
                snow_.pushMounds();
                menu_.rebuild();
            }),
      snow_(platform_, settings_, desktop_, wallpaper_, tidy_, menu_),
      shelves_(platform_, desktop_.icons(), wallpaper_, menu_),
      session_(platform_, options_, desktop_, wallpaper_, tidy_, menu_),
      preferences_(platform_, options_, menu_, wallpaper_.assetRoot()) {
    settings_.observe(menu_);
    settings_.observe(desktop_);
    desktop_.icons().observe(guard_.wrap([this] { menu_.iconsChanged(); }));
}

// Static, because it runs without an Application: it loads the settings by itself. The root and
// the picture are joined as plain text, so no separator is put between them.
std::optional<std::filesystem::path> Application::firstScenePicture(const SettingsStore& defaults,
                                                                    const Options& options) {
    // Without "--theme" the check passes and the stored settings decide; only a theme named as
    // something other than "globe" ends here.
    if (auto theme = options.value("--theme"); theme && *theme != "globe") return std::nullopt;
    const LoadedSettings loaded = loadSettings(defaults, options);
    if (!loaded.useGpu) return std::nullopt;
    const std::string scene = resolveScene(GlobeSettings::read(loaded.gs).scene);
    return findAssetRoot(options).string() + scenePicture(scene);
}

// In a fixed order: what was stored is read only once an earlier copy's data has moved in.
void Application::launch() {
    session_.settleInstall();
    shelves_.load();
    desktop_.readBuried(options_);
    settings_.load();  // nothing shows the settings yet
    if (platform_.folders) {
        std::error_code ec;  // a first start has no folder yet; nothing to watch is no fault
        std::filesystem::create_directories(platform_.paths.config, ec);
        // The watch is kept in a member because dropping the returned pointer would destroy it at
        // once.
        settingsWatch_ = platform_.folders->watch(
            platform_.paths.config, platform_.main,
            guard_.wrap([this](const FolderChange&) { settings_.reload(); }));
    }
    wallpaper_.start();
    tidy_.start();
    session_.welcomeOnFirstRun();
    desktop_.showIcons();
    snow_.watchMouse();
    session_.registerHotKeys();
    settings_.announce();  // now every window and overlay receives them
    // Until this call menu_.rebuild() returns without doing anything, as it has no state function.
    // Rebuilds asked for by the steps above are therefore harmlessly dropped, and the first menu
    // shows controllers that have started.
    menu_.open([this] { return menuState(); }, [this] { return iconRows(); });
    preferences_.start();
    if (DesktopShell* shell = desktop_.shell())
        shell->onLayer([this](IconLayer* layer) {
            // The layer can be null. The items are asked for anew through the menu, and a choice
            // runs the same command as it would from the tray.
            if (layer)
                layer->setOwnItems([this] { return menu_.desktopItems(); },
                                   [this](const MenuItem& item) {
                                       menu_.commands().run(item.action, item.represented);
                                   });
        });
    session_.scheduleSelfTest();
    if (platform_.userFolders)
        platform_.userFolders->onDesktopMoved(
            guard_.wrap([this](const std::filesystem::path& desktop) { followDesktop(desktop); }));
}

// The Desktop folder set to another: the icons and the tidy go there, and so does whatever reads
// the path later.
void Application::followDesktop(const std::filesystem::path& desktop) {
    // Set before anything else follows: the desktop controller refers to this same Platform, so
    // its "open-desktop-parent" command reveals the new folder from here on.
    platform_.paths.desktop = desktop;
    if (IconLayer* layer = desktop_.layer()) layer->follow(desktop);
    tidy_.follow(desktop);
}

// Called for each full menu state and also by MenuController::iconsChanged(), which compares the
// result with the rows last shown. A value that differs on every call would make every icon change
// rebuild the menu.
IconRows Application::iconRows() const {
    const IconModel& icons = desktop_.icons();
    FreshnessMenu freshness = freshnessMenu(icons.icons());
    IconRows rows{.desktopUnreadable = icons.folder() == DesktopFolder::unreadable,
                  .fileAgeLine = ageSeenText(icons, tidy_.oldestDays(), settings_.current()),
                  .freshnessTitle = std::move(freshness.healthTitle),
                  .oldFilesTitle = std::move(freshness.waterTitle),
                  .oldFiles = {},
                  .moreOldFiles = freshness.more.value_or("")};
    for (OldFileItem& file : freshness.oldFiles)
        rows.oldFiles.push_back({std::move(file.title), std::move(file.name)});
    return rows;
}

MenuState Application::menuState() const {
    // One reference serves both ends of the copy below, which takes the names in the set's sorted
    // order.
    const std::set<std::string>& buried = desktop_.buried();
    return {.gs = settings_.current(),
            .theme = wallpaper_.theme(),
            .wallpaperOff = wallpaper_.wallpaperOff(),
            .forcedPause = wallpaper_.forcedPause(),
            .userPaused = wallpaper_.userPaused(),
            .buryKeyOK = session_.buryKeyOK(),
            .hotKeys = platform_.hotKeys != nullptr,
            .buried = {buried.begin(), buried.end()},
            .keptOut = tidy_.keptOut(),
            .snowCleared = platform_.defaults.get("snowClearedAt").has_value(),
            .icons = iconRows(),
            .loginEnabled = session_.loginEnabled(),
            .desktopIcons = desktop_.iconsShown(),
            .available = [this](const std::string& name) { return menu_.commands().has(name); },
            .editingShelves = shelves_.editing()};
}

}  // namespace nivora
