#pragma once
// Shake to tidy: from a shake to the question, the flight of icons, the packing in the
// background, the toast and its undo; and the tidy folder kept in shape as the icons change.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.hpp"
#include "base/life_guard.hpp"
#include "base/value.hpp"
#include "desktop/icon_model.hpp"
#include "platform/main_loop.hpp"
#include "platform/paths.hpp"
#include "platform/screens.hpp"
#include "platform/serial_queue.hpp"
#include "platform/settings_store.hpp"
#include "platform/workspace.hpp"
#include "tidy/pack_engine.hpp"
#include "tidy/tidy_ui.hpp"

namespace nivora {

// A snow overlay's page on one screen, which draws the flight.
struct FlightOverlay {
    Rect screen;  // the overlay's screen, global coordinates
    std::function<void(const std::string& script)> evaluate;  // a script made by pageCall
};

class TidyFlow {
  public:
    static constexpr const char* tidyFolderName = "Nivora";

    struct Ports {
        const Dict& settings;  // the globe settings, read at every use
        const IconModel& icons;
        SettingsStore& defaults;
        MainLoop& main;
        QueueFactory& queues;
        Workspace& workspace;
        Paths paths;
        TidyUI& ui;
    };

    // What the application around the flow does for it.
    struct Hooks {
        std::function<void()> stirScreens;    // a shake burst on every wallpaper window
        std::function<void(bool)> setTidyOn;  // stores "tidyOn" and pushes the settings
        std::function<bool()> wallpaperOff;
        std::function<std::set<std::string>()> buried;
        std::function<bool()> systemReduceMotion;
        std::function<std::vector<FlightOverlay>()> overlays;
    };

    TidyFlow(Ports ports, Hooks hooks);
    ~TidyFlow();
    TidyFlow(const TidyFlow&) = delete;
    TidyFlow& operator=(const TidyFlow&) = delete;

    // Reads and repairs the journal in the background, settling a tidy cut short by a kill.
    void reconcile();
    // The Desktop folder is another one now: tidies take its files, into its tidy folder. The
    // journal keeps every move's paths, so earlier tidies still come back where they were.
    void follow(const std::filesystem::path& desktop);
    void shake();
    void tidyOldFiles(bool fromMenu);
    void runTidy(const std::vector<std::string>& names);
    void undoTidy();
    // The represented object of the chosen shake mode: true tidies, false only shakes.
    void chooseShakeMode(const std::optional<Value>& represented);
    // The represented object names a desktop entry to show in the file manager.
    void revealFile(const std::optional<Value>& represented);
    void fixTidyFolderCase();

    // The tidy duties on every change of the icons: keep the folder's name exact, give it its
    // icon, and tell a flight waiting for the folder where its icon went.
    void iconsChanged();

    bool isTidyFolder(std::string_view name) const;
    std::string tidyFolderPath() const;
    const DesktopIcon* tidyFolderIcon() const;
    std::optional<double> oldestDays() const;

    // The flight of icons into the tidy folder.
    bool canFly(const std::vector<std::string>& names) const;
    void findFolderSlot(std::function<void(std::optional<Point>)> done);
    bool flyIcons(const std::vector<std::string>& names, std::optional<Point> folder);

  private:
    struct Store;

    double setting(const std::string& key, double fallback) const;
    bool motionReduced() const;
    int tidyDays() const;
    void note(const std::string& text, bool fromMenu);
    void ask(const std::vector<std::string>& old);
    void pack(const std::vector<std::string>& names);
    void packed(const PackResult& result);

    Ports ports_;
    Hooks hooks_;
    bool tidyIconChecked_ = false;
    bool includeFolders_ = false;
    std::optional<double> lastTidy_;
    std::optional<double> askAgainAfter_;
    std::optional<double> lastQuietNote_;
    std::shared_ptr<Store> store_;  // the tidy engine, touched only on packQueue_
    std::unique_ptr<SerialQueue> packQueue_;
    std::function<void(std::optional<Point>)> slotWanted_;  // a flight waiting for the folder
    std::optional<TimerId> slotTimeout_;
    LifeGuard guard_;
};

}  // namespace nivora
