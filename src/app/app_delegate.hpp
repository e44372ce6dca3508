#pragma once
// The hub: owns the settings and the desktop's icon model, runs the launch sequence and hands
// every change on to the parts that show it.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/geometry.hpp"
#include "base/life_guard.hpp"
#include "base/value.hpp"
#include "desktop/desktop_shell.hpp"
#include "menu/commands.hpp"
#include "platform/platform.hpp"
#include "settings/options.hpp"
#include "shelf/shelf_edit_view.hpp"
#include "shelf/shelf_store.hpp"
#include "snow/mound_overlay.hpp"
#include "wallpaper/wallpaper_window.hpp"

namespace nivora {

// Whatever shows the settings (wallpaper windows, mound overlays, the menu) hears of each change.
class SettingsObserver {
  public:
    virtual ~SettingsObserver() = default;
    virtual void settingsChanged(const Dict& settings) = 0;
};

class Login;
class TidyUI;
class TidyFlow;
struct PermissionStatus;
struct FlightOverlay;

class AppDelegate {
  public:
    // sceneAhead: the picture firstScenePicture named, decoding since the start.
    AppDelegate(Platform platform, Options options, PictureAhead* sceneAhead = nullptr);
    // The scene picture the globe draws first, when the look is the globe the renderer may draw.
    static std::optional<std::filesystem::path> firstScenePicture(const SettingsStore& defaults,
                                                                  const Options& options);
    ~AppDelegate();

    void start();

    // Settings.
    double gNum(const std::string& key) const;
    bool gBool(const std::string& key) const;
    const Dict& effectiveGS() const { return gs_; }
    void loadGS();
    void pushGS();
    // Observers hear of every load and push, in the order they were added.
    void observeSettings(SettingsObserver& observer) { observers_.push_back(&observer); }
    // Menu actions; the argument is the chosen item's represented object.
    void gToggle(const Value& represented);
    void gSet(const Value& represented);
    void gReset();

    // The desktop's icons; empty without the icon layer.
    IconModel& icons() { return icons_; }

    // One wallpaper window per screen, made anew with the current look, settings and icons.
    void buildWindows();
    const std::vector<std::unique_ptr<WallpaperWindow>>& windows() const { return windows_; }
    // The user's pause reaches every window.
    void applyPause();

    const std::filesystem::path& assetRoot() const { return assetRoot_; }
    bool useGpu() const { return useGpu_; }
    double hour() const { return hour_; }
    const std::string& theme() const { return theme_; }
    const std::set<std::string>& buried() const { return buried_; }
    const std::vector<std::string>& shelfNames() const { return shelfNames_; }
    bool userPaused() const { return userPaused_; }
    // The icon layer and what it keeps; none without desktop ports.
    DesktopShell* desktop() { return desktop_.get(); }

    // The menu's commands (app_delegate_menu.cpp); the argument is the represented object.
    void gScene(const Value& represented);
    void gFall(const Value& represented);
    void gGlass(const Value& represented);
    void gRoom(const Value& represented);
    void gToggleAuto();
    void toggleZoom();
    void gShake();
    // "key|value" from a slider: stored at once (but for the command line's overrides).
    void sliderMoved(const Value& represented);
    void toggleOff();
    void togglePause();
    void pickTheme(const Value& represented);
    void pickSeason(const Value& represented);
    void pickWeather(const Value& represented);
    void pickTime(const Value& represented);
    // Shows the icon and the menu of the current state in the tray.
    void rebuildMenu();
    const Commands& commands() const { return commands_; }

    // Power and pause (app_delegate_power.cpp).
    void startPowerWatch();
    bool wallpaperOff() const { return wallpaperOff_; }
    bool forcedPause() const { return forcedPause_; }

    // Login item, hot keys and the informational commands (app_delegate_session.cpp).
    bool loginEnabled() const;
    void toggleLogin();
    void registerHotKeys();
    bool buryKeyOK() const { return buryKeyOK_; }
    void showAbout();
    void showWelcomeAgain();
    void sendFeedback();
    // Snow on the icons and the mouse on the desktop (app_delegate_snow.cpp). One overlay per
    // screen in the globe looks, made anew with the windows.
    void buildOverlays();
    const std::vector<std::unique_ptr<MoundOverlay>>& overlays() const { return overlays_; }
    void pushMounds();
    void startMouseWatch();

    // Launch steps (app_delegate_session.cpp).
    void migrateFromQuen();
    void repairLogin();
    void showFirstWelcome();

    // Shake to tidy (app_delegate_tidy.cpp): a shake of the empty desktop tidies with false.
    void tidyOldFiles(bool fromMenu);
    void undoTidy();

    // Shelves (app_delegate_shelves.cpp).
    ShelfStore& store() { return store_; }
    void makeShelfAction();
    void makeShelfFromSelection();
    void removeAllShelves();
    void syncShelves();
    void toggleEdit();
    void beginEdit();
    void endEdit();
    bool editing() const { return !editViews_.empty(); }
    void commitShelf(const Shelf& shelf);
    void commitMove(const Shelf& shelf, double dx, double dy, const std::vector<IconMove>& members);
    void deleteShelf(const std::string& id);
    void renameShelf(const std::string& id, const std::string& typed);

  private:
    void readTimeAndTheme();
    void readShelfNames();
    void buryFromCommandLine();
    void announceSettings();
    void iconsChanged();
    void startDesktop();
    bool welcomeFirst() const;
    void stirScreens();

    Platform platform_;
    Options options_;
    PictureAhead* sceneAhead_;
    std::filesystem::path assetRoot_;

    Dict gs_;
    Dict overrides_;  // the command line's settings: this run's only, never stored
    std::vector<SettingsObserver*> observers_;
    bool useGpu_ = true;
    double hour_ = -1;
    std::string theme_ = "globe";
    std::vector<std::string> shelfNames_ = std::vector<std::string>(18);

    IconModel icons_;
    // What the menu last showed of the icons: rebuilt only when it changes.
    std::pair<bool, std::string> menuIcons_;

    bool userPaused_ = false;
    std::set<std::string> buried_;

    void addCommands();
    void addPageCommands();
    void chooseFromMenu(const MenuItem& item);

    TidyUI& tidyUI();
    void startTidy();
    void addTidyCommands();
    PermissionStatus permissionStatus() const;
    std::vector<FlightOverlay> flightOverlays() const;
    void selfTest();

    Commands commands_;
    std::unique_ptr<Login> login_;
    std::unique_ptr<TidyUI> tidyUI_;
    bool wallpaperOff_ = false;
    bool forcedPause_ = false;
    std::optional<TimerId> powerTimer_;
    bool buryKeyOK_ = false;
    std::string season_ = "auto";
    std::string weather_ = "auto";

    std::optional<WallpaperContext> wallpaper_;
    std::vector<std::unique_ptr<WallpaperWindow>> windows_;
    std::unique_ptr<DesktopShell> desktop_;
    struct Snow;
    Snow& snow();
    void addSnowCommands();
    void pauseOverlays(bool pause);
    void shakeAt(Point p);
    void selectIconsFirst();
    std::vector<std::unique_ptr<MoundOverlay>> overlays_;
    struct DropSnow {
        void operator()(Snow* snow) const;  // where Snow is complete
    };
    std::unique_ptr<Snow, DropSnow> snow_;  // after the overlays, which it reads
    void loadShelves();
    void addShelfCommands();
    ShelfEditHooks shelfEditHooks();
    void showShelfAlert(AlertLayout alert, std::function<void()> action = {});
    ShelfStore store_{std::filesystem::path()};  // in memory until the launch reads the file
    std::vector<std::unique_ptr<ShelfEditView>> editViews_;
    std::unique_ptr<TidyFlow> tidyFlow_;  // after all it uses, so it goes first
    LifeGuard guard_;                     // last: callbacks stop before any member goes
};

}  // namespace nivora
