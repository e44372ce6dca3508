#pragma once
// The wallpaper of one screen: the globe renderer, or a web page for the other looks (and for the
// globe when the renderer cannot or may not draw). It relays settings, icons, pause and the page
// values to whichever engine it shows.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.hpp"
#include "platform/main_loop.hpp"
#include "platform/screens.hpp"
#include "platform/serial_queue.hpp"
#include "platform/value.hpp"
#include "platform/web_view.hpp"
#include "platform/windows.hpp"

namespace nivora {

class GlobeMetal;

// What every wallpaper window shares: the ports it is built on and the values the application
// sets before building windows.
struct WallpaperContext {
    DesktopWindows& windows;
    Screens& screens;
    MainLoop& main;
    QueueFactory& queues;
    std::filesystem::path root;         // the asset root
    std::string sceneId = "christmas";  // the scene of the web globe page
    bool useMetal = true;               // the renderer may draw the globe
    Dict initialSettings;               // handed to each new renderer
};

class WallpaperWindow {
  public:
    WallpaperWindow(WallpaperContext& context, const Screen& screen, double hour,
                    const std::string& theme);
    ~WallpaperWindow();
    WallpaperWindow(const WallpaperWindow&) = delete;
    WallpaperWindow& operator=(const WallpaperWindow&) = delete;

    // (Re)loads the look's page; nothing when the renderer draws.
    void load();
    void call(const std::string& js);
    // Centres in desktop coordinates (y down from the top of the main screen), icon size in
    // points, names and ages in days, index by index.
    void update(const std::vector<Point>& centers, double iconSize,
                const std::vector<std::string>& names, const std::vector<double>& ages);

    void refreshPause();
    void setPaused(bool paused);
    void setForced(bool forced);
    void orderOut();
    void orderFront();
    bool visible() const { return visible_; }

    void setTime(double hour);
    void setMess(double mess);
    void setSeason(const std::string& id);
    void setWeather(const std::string& id);
    void setNames(const std::string& json);
    void setShelves(const std::string& json);
    void setSettings(const std::string& json);
    void setTheme(const std::string& theme);
    // Stored only; the page receives it when it reports ready.
    void setShelfNamesJSON(const std::string& json) { shelfNamesJSON_ = json; }
    void setSettingsJSON(const std::string& json);

    const Screen& screen() const { return screen_; }
    GlobeMetal* renderer() const { return metal_.get(); }
    bool ready() const { return ready_; }
    bool paused() const { return paused_; }
    const std::string& lastIconsJSON() const { return lastIconsJSON_; }

  private:
    void received(const std::string& body);
    void occlusionChanged(bool occluded);

    WallpaperContext& context_;
    Screen screen_;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<Gpu> gpu_;
    std::unique_ptr<GlobeMetal> metal_;
    std::unique_ptr<WebView> web_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // callbacks hold it weakly
    bool ready_ = false;
    std::string lastIconsJSON_;
    bool paused_ = false;
    bool occluded_ = false;
    bool forced_ = false;
    bool visible_ = false;
    double hour_ = -1;
    std::string theme_ = "winter";
    double mess_ = 0;
    std::string season_ = "auto";
    std::string weather_ = "auto";
    std::string shelfNamesJSON_ = "[]";
    std::string shelvesJSON_ = "[]";
    std::string settingsJSON_;
};

}  // namespace nivora
