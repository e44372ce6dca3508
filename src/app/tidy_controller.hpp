#pragma once
// Shake to tidy: the flow that moves old files into one folder and back, its panels, its
// commands, the flight drawn on the snow overlays and the kept-out list.
#include <functional>
#include <memory>
#include <optional>

#include "app/desktop_controller.hpp"
#include "app/menu_controller.hpp"
#include "app/settings_controller.hpp"
#include "app/wallpaper_controller.hpp"
#include "base/life_guard.hpp"
#include "tidy/tidy_flow.hpp"
#include "tidy/tidy_ui.hpp"

namespace nivora {

class TidyController {
  public:
    // keptOutChanged: the kept-out list, which the snow also reads, was changed.
    TidyController(Platform& platform, SettingsController& settings, DesktopController& desktop,
                   WallpaperController& wallpaper, MenuController& menu,
                   std::function<void()> keptOutChanged);
    ~TidyController();

    // Reads and repairs the journal in the background.
    void start();
    // The panels, the kept-out list and the welcome; none without panels.
    TidyUI* ui() { return ui_.get(); }
    // The age of the oldest file a tidy could take.
    std::optional<double> oldestDays() const;
    // A shake of the empty desktop tidies with false; without panels a shake only stirs.
    void tidyOldFiles(bool fromMenu);
    void undoTidy();
    void shake();
    // The Desktop folder is another one now: tidies take its files, into its tidy folder.
    void follow(const std::filesystem::path& desktop);
    // The kept-out names, in ascending order; none without panels.
    std::vector<std::string> keptOut() const;

  private:
    void addCommands(Commands& commands);
    std::vector<FlightOverlay> flightOverlays() const;

    WallpaperController& wallpaper_;
    std::function<void()> keptOutChanged_;
    std::unique_ptr<TidyUI> ui_;
    std::unique_ptr<TidyFlow> flow_;  // after the panels it uses
    LifeGuard guard_;
};

}  // namespace nivora
