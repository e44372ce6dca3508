#pragma once
// The program: the controllers of its concerns, made in the order they depend on each other, and
// the launch that starts them.
#include <filesystem>
#include <memory>
#include <optional>

#include "app/desktop_controller.hpp"
#include "app/menu_controller.hpp"
#include "app/preferences_controller.hpp"
#include "app/session_controller.hpp"
#include "app/settings_controller.hpp"
#include "app/shelf_controller.hpp"
#include "app/snow_controller.hpp"
#include "app/tidy_controller.hpp"
#include "app/wallpaper_controller.hpp"
#include "base/life_guard.hpp"
#include "platform/platform.hpp"
#include "settings/options.hpp"

namespace nivora {

class Application {
  public:
    // sceneAhead: the picture firstScenePicture named, decoding since the start.
    Application(Platform platform, Options options, PictureAhead* sceneAhead = nullptr);
    // The scene picture the globe draws first, when the look is the globe the renderer may draw.
    static std::optional<std::filesystem::path> firstScenePicture(const SettingsStore& defaults,
                                                                  const Options& options);

    // Reads what is stored, shows the wallpaper, the icons and the menu, and starts listening.
    void launch();

    SettingsController& settings() { return settings_; }
    MenuController& menu() { return menu_; }
    DesktopController& desktop() { return desktop_; }
    WallpaperController& wallpaper() { return wallpaper_; }
    TidyController& tidy() { return tidy_; }
    SnowController& snow() { return snow_; }
    ShelfController& shelves() { return shelves_; }
    SessionController& session() { return session_; }
    PreferencesController& preferences() { return preferences_; }

  private:
    void followDesktop(const std::filesystem::path& desktop);
    MenuState menuState() const;
    IconRows iconRows() const;

    Platform platform_;
    Options options_;
    // In the order they depend on each other; each goes before those it uses.
    MenuController menu_;
    SettingsController settings_;
    DesktopController desktop_;
    WallpaperController wallpaper_;
    TidyController tidy_;
    SnowController snow_;
    ShelfController shelves_;
    SessionController session_;
    PreferencesController preferences_;
    LifeGuard guard_;
    std::unique_ptr<FolderWatch> settingsWatch_;  // settings stored by someone else
};

}  // namespace nivora
