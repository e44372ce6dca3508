#pragma once
// The wallpaper of one screen: the globe renderer, or a web page for the other looks (and for the
// globe when the renderer cannot or may not draw). It relays settings, icons, pause and the page
// values to whichever engine it shows.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.hpp"
#include "base/life_guard.hpp"
#include "base/value.hpp"
#include "desktop/icon_model.hpp"
#include "platform/main_loop.hpp"
#include "platform/screens.hpp"
#include "platform/serial_queue.hpp"
#include "platform/web_view.hpp"
#include "platform/windows.hpp"
#include "render/picture_ahead.hpp"
#include "wallpaper/page_call.hpp"

namespace nivora {

class GlobeRenderer;

// What every wallpaper window shares: the ports it is built on and the values the application
// sets before building windows.
struct WallpaperContext {
    DesktopWindows& windows;
    MainLoop& main;
    QueueFactory& queues;
    std::filesystem::path root;          // the asset root
    std::string sceneId = "christmas";   // the scene of the web globe page
    bool useGpu = true;                  // the renderer may draw the globe
    Dict initialSettings;                // handed to each new renderer
    bool fullQuality = false;            // the renderer never reduces its picture
    PictureAhead* sceneAhead = nullptr;  // the first scene picture, decoding since the start
};

class WallpaperWindow {
  public:
    // main: the main screen, whose picture no other screen's is drawn finer than.
    WallpaperWindow(WallpaperContext& context, const Screen& screen, const Screen& main,
                    double hour, const std::string& theme);
    ~WallpaperWindow();
    WallpaperWindow(const WallpaperWindow&) = delete;
    WallpaperWindow& operator=(const WallpaperWindow&) = delete;

    // (Re)loads the look's page; nothing when the renderer draws.
    void load();
    // Throws up the snow: the renderer's burst, or the page's shake.
    void shake();
    // The desktop's icons: the globe keeps clear of them and frosts the glass behind them.
    void update(const IconModel& icons);

    void refreshPause();
    void setPaused(bool paused);
    void setForced(bool forced);
    void hide();
    void show();
    bool visible() const { return visible_; }

    void setTime(double hour);
    void setMess(double mess);
    void setSeason(const std::string& id);
    void setWeather(const std::string& id);
    // The shelf plate names.
    void setNames(const std::vector<std::string>& names);
    void setShelves(PageValue shelves);
    // The renderer applies the settings; the page receives them as the settings code writes them.
    void setSettings(const Dict& settings);
    void setTheme(const std::string& theme);

    const Screen& screen() const { return screen_; }
    GlobeRenderer* renderer() const { return renderer_.get(); }
    bool ready() const { return ready_; }
    bool paused() const { return paused_; }
    // The arguments of the last icon call: rectangles, ages and names; empty before the first.
    const std::vector<PageValue>& lastIcons() const { return lastIcons_; }

  private:
    void received(const std::string& body);
    // A page call, evaluated whether or not the page is ready; nothing behind the renderer.
    template <class... Arguments>
    void call(std::string_view function, const Arguments&... arguments) {
        if (web_) web_->evaluate(pageCall(function, arguments...));
    }
    void occlusionChanged(bool occluded);
    void showStill(DrawablePixels still);

    WallpaperContext& context_;
    Screen screen_;
    std::unique_ptr<DesktopWindow> window_;
    std::unique_ptr<Gpu> gpu_;
    std::unique_ptr<GlobeRenderer> renderer_;
    std::unique_ptr<WebView> web_;
    bool ready_ = false;
    std::vector<PageValue> lastIcons_;
    bool paused_ = false;
    bool occluded_ = false;
    bool forced_ = false;
    bool visible_ = false;
    double hour_ = -1;
    std::string theme_ = "winter";
    double mess_ = 0;
    std::string season_ = "auto";
    std::string weather_ = "auto";
    PageValue shelfNames_ = PageValue::array();
    PageValue shelves_ = PageValue::array();
    PageValue settings_;  // null until settings arrive
    LifeGuard guard_;
};

}  // namespace nivora
