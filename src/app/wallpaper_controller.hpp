#pragma once
// The wallpaper windows and the snow overlays above them, one of each per screen, in the look,
// scene and settings of the moment; and whether they run, slowly, or not at all (the user's
// pause, the wallpaper turned off, the power).
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/settings_controller.hpp"
#include "base/life_guard.hpp"
#include "desktop/icon_model.hpp"
#include "menu/commands.hpp"
#include "platform/platform.hpp"
#include "snow/mound_overlay.hpp"
#include "wallpaper/wallpaper_window.hpp"

namespace nivora {

class MenuController;

// What the snow and the shelves do when the windows change.
class WallpaperObserver {
  public:
    virtual ~WallpaperObserver() = default;
    // New windows and overlays, after the screens or the look changed.
    virtual void windowsBuilt() {}
    // The overlays were shown, hidden, paused or resumed.
    virtual void shownChanged() {}
    // A click on an overlay, which takes the pointer while it rests on a closed mound.
    virtual void overlayClicked() {}
};

class WallpaperController : public SettingsObserver {
  public:
    // sceneAhead: the first scene's picture, decoding since the start.
    WallpaperController(Platform& platform, const Options& options, SettingsController& settings,
                        IconModel& icons, MenuController& menu, PictureAhead* sceneAhead);
    ~WallpaperController() override;

    void observe(WallpaperObserver& observer) { observers_.push_back(&observer); }
    // Reads the shelves' plate names, builds the windows and follows the screens and the power.
    void start();

    const std::vector<std::unique_ptr<WallpaperWindow>>& windows() const { return windows_; }
    const std::vector<std::unique_ptr<MoundOverlay>>& overlays() const { return overlays_; }
    const std::filesystem::path& assetRoot() const { return assetRoot_; }
    const std::string& theme() const { return theme_; }
    double hour() const { return hour_; }
    const std::vector<std::string>& shelfNames() const { return shelfNames_; }

    bool userPaused() const { return userPaused_; }
    bool wallpaperOff() const { return wallpaperOff_; }
    bool forcedPause() const { return forcedPause_; }
    void togglePause();
    void toggleOff();

    // A shake burst on every screen, or on the screen holding p.
    void stir();
    void stirAt(Point p);
    void chooseTheme(const Value& id);

    void settingsChanged(const Dict& settings) override;

  private:
    void addCommands(Commands& commands);
    void readShelfNames();
    // Every screen's windows made anew; kept: those of screens still as they were go on.
    enum class Reuse { none, unchangedScreens };
    void buildWindows(Reuse reuse = Reuse::none);
    void buildOverlays(Reuse reuse);
    // The one place that decides whether the globe runs, slowly, or not at all.
    void applyPause();

    Platform& platform_;
    const Options& options_;
    SettingsController& settings_;
    IconModel& icons_;
    MenuController& menu_;
    PictureAhead* sceneAhead_;
    std::filesystem::path assetRoot_;
    std::vector<WallpaperObserver*> observers_;

    std::string theme_ = "globe";
    double hour_ = -1;
    std::string season_ = "auto";
    std::string weather_ = "auto";
    std::vector<std::string> shelfNames_ = std::vector<std::string>(18);
    bool userPaused_ = false;
    bool wallpaperOff_ = false;
    bool forcedPause_ = false;
    bool pauseOnBattery_ = true;
    std::optional<TimerId> powerTimer_;

    std::optional<WallpaperContext> context_;
    std::vector<std::unique_ptr<WallpaperWindow>> windows_;
    std::optional<Screen> builtBeside_;  // the main screen the windows were made beside
    std::vector<std::unique_ptr<MoundOverlay>> overlays_;
    LifeGuard guard_;
};

}  // namespace nivora
