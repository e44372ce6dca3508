#pragma once
// Snow on the desktop's icons: the snow model that fills each screen's overlay, the commands that
// change the snow, and the mouse on the desktop (shake, uncover, peek, bury).
#include "app/desktop_controller.hpp"
#include "app/menu_controller.hpp"
#include "app/settings_controller.hpp"
#include "app/tidy_controller.hpp"
#include "app/wallpaper_controller.hpp"
#include "base/life_guard.hpp"
#include "snow/desktop_gestures.hpp"
#include "snow/kept_out.hpp"
#include "snow/snow_model.hpp"

namespace nivora {

class SnowController : public SettingsObserver, public WallpaperObserver {
  public:
    SnowController(Platform& platform, SettingsController& settings, DesktopController& desktop,
                   WallpaperController& wallpaper, TidyController& tidy, MenuController& menu);

    // Clicks on our own icon layer, or anywhere when another program draws the desktop's icons.
    void watchMouse();
    // Recomputes every overlay's mounds.
    void pushMounds();

    void settingsChanged(const Dict& settings) override;
    void windowsBuilt() override;
    void shownChanged() override;
    void overlayClicked() override;

  private:
    // The tidy's kept-out list, read anew at every look.
    class PinnedNames : public KeptOut {
      public:
        explicit PinnedNames(TidyController& tidy) : tidy_(tidy) {}
        bool contains(const std::string& name) const override;

      private:
        TidyController& tidy_;
    };

    void addCommands(Commands& commands);
    void selectIconsFirst();

    Platform& platform_;
    DesktopController& desktop_;
    PinnedNames keptOut_;
    SnowModel model_;
    DesktopGestures gestures_;
    bool watchingEverywhere_ = false;  // the platform's mouse watch has our handler
    LifeGuard guard_;
};

}  // namespace nivora
