#include "wallpaper/wallpaper_window.hpp"

#include <nlohmann/json.hpp>

#include "app/log.hpp"
#include "app/number_text.hpp"
#include "app/scene_catalogue.hpp"
#include "app/settings.hpp"
#include "render/globe_metal.hpp"
#include "render/shaders/globe_shaders.hpp"

namespace nivora {
namespace {

const Log log{"wallpaper"};

const char* boolText(bool b) {
    return b ? "true" : "false";
}

std::string intText(double d) {
    return std::to_string(static_cast<long long>(d));
}

std::string nameText(const std::string& name) {
    try {
        return nlohmann::json(name).dump();
    } catch (const nlohmann::json::exception&) {
        return "\"\"";
    }
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
    return out;
}

}  // namespace

WallpaperWindow::WallpaperWindow(WallpaperContext& context, const Screen& screen, double hour,
                                 const std::string& theme)
    : context_(context), screen_(screen), window_(context.windows.create(screen)), theme_(theme) {
    if (theme_ == "globe" && context_.useMetal) {
        gpu_ = window_->makeGpu();
        if (gpu_) {
            GlobeContext globe{*gpu_, context_.main, context_.queues, context_.root,
                               globeShaderSource};
            metal_ = GlobeMetal::make(globe, screen_, context_.initialSettings);
        }
        if (!metal_) gpu_.reset();
    }
    if (theme_ == "globe" && !metal_)
        log.info(std::string("Using the web globe page (OpenGL drawing not available, useMetal=") +
                 boolText(context_.useMetal) + ")");
    if (!metal_) {
        // Only a window without the renderer pays for a page engine.
        web_ = window_->makeWebView();
        std::weak_ptr<int> life = life_;
        web_->onMessage([this, life](const std::string& body) {
            if (life.lock()) received(body);
        });
    }
    load();
    hour_ = hour;
    orderFront();
    std::weak_ptr<int> life = life_;
    window_->onOcclusionChange([this, life](bool occluded) {
        if (life.lock()) occlusionChanged(occluded);
    });
}

WallpaperWindow::~WallpaperWindow() = default;

void WallpaperWindow::load() {
    if (metal_) return;
    ready_ = false;
    lastIconsJSON_.clear();
    web_->load("app://local/" + pageForLook(theme_, context_.sceneId));
}

void WallpaperWindow::call(const std::string& js) {
    if (metal_) {
        // The renderer takes settings, icons and pause through its own operations.
        if (js.starts_with("__shake")) metal_->shake();
        return;
    }
    web_->evaluate("window." + js);
}

void WallpaperWindow::received(const std::string& body) {
    if (body != "ready") return;
    ready_ = true;
    call(std::string("__pause(") + boolText(paused_) + ")");
    call("__setTime(" + numberText(hour_) + ")");
    call("__setMess(" + numberText(mess_) + ")");
    call("__setSeason('" + season_ + "')");
    call("__setNames(" + shelfNamesJSON_ + ")");
    call("__setShelves(" + shelvesJSON_ + ")");
    call("__setWeather('" + weather_ + "')");
    if (!settingsJSON_.empty()) call("__setSettings(" + settingsJSON_ + ")");
    if (!lastIconsJSON_.empty()) call("__icons(" + lastIconsJSON_ + ")");
}

void WallpaperWindow::occlusionChanged(bool occluded) {
    occluded_ = occluded;
    refreshPause();
}

void WallpaperWindow::update(const std::vector<Point>& centers, double iconSize,
                             const std::vector<std::string>& names,
                             const std::vector<double>& ages) {
    const auto screens = context_.screens.list();
    const double H = screens.empty() ? screen_.frame.height : screens.front().frame.height;
    const Rect& F = screen_.frame;
    const double oy = H - F.maxY();
    const double m = iconSize + 40, half = m / 2, hs = iconSize / 2;

    std::vector<std::vector<double>> rects;
    std::vector<std::string> rectTexts, ageTexts, nameTexts;
    for (std::size_t k = 0; k < centers.size(); ++k) {
        const double dx = centers[k].x - F.x, dy = centers[k].y - oy;
        if (!(-m < dx && dx < F.width + m && -m < dy && dy < F.height + m)) continue;
        std::vector<double> r{dx - half, dy - hs - 2, dx + half, dy + hs + 34};
        rectTexts.push_back("[" + intText(r[0]) + "," + intText(r[1]) + "," + intText(r[2]) + "," +
                            intText(r[3]) + "]");
        rects.push_back(std::move(r));
        ageTexts.push_back(k < ages.size() ? intText(ages[k]) : "0");
        nameTexts.push_back(nameText(k < names.size() ? names[k] : ""));
    }
    std::string text =
        "[" + joined(rectTexts) + "],[" + joined(ageTexts) + "],[" + joined(nameTexts) + "]";
    if (text == lastIconsJSON_) return;
    lastIconsJSON_ = std::move(text);
    if (metal_) metal_->setIcons(rects);
    if (ready_) call("__icons(" + lastIconsJSON_ + ")");
}

void WallpaperWindow::refreshPause() {
    setPaused(occluded_ || forced_);
}

void WallpaperWindow::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (metal_) metal_->setPaused(paused);
    if (ready_) call(std::string("__pause(") + boolText(paused) + ")");
}

void WallpaperWindow::setForced(bool forced) {
    forced_ = forced;
    refreshPause();
}

void WallpaperWindow::orderOut() {
    window_->orderOut();
    visible_ = false;
}

void WallpaperWindow::orderFront() {
    window_->orderFront();
    visible_ = true;
}

void WallpaperWindow::setTime(double hour) {
    hour_ = hour;
    if (ready_) call("__setTime(" + numberText(hour) + ")");
}

void WallpaperWindow::setMess(double mess) {
    mess_ = mess;
    if (ready_) call("__setMess(" + numberText(mess) + ")");
}

void WallpaperWindow::setSeason(const std::string& id) {
    season_ = id;
    if (ready_) call("__setSeason('" + id + "')");
}

void WallpaperWindow::setWeather(const std::string& id) {
    weather_ = id;
    if (ready_) call("__setWeather('" + id + "')");
}

void WallpaperWindow::setNames(const std::string& json) {
    shelfNamesJSON_ = json;
    if (ready_) call("__setNames(" + json + ")");
}

void WallpaperWindow::setShelves(const std::string& json) {
    shelvesJSON_ = json;
    if (ready_) call("__setShelves(" + json + ")");
}

void WallpaperWindow::setSettingsJSON(const std::string& json) {
    settingsJSON_ = json;
    if (!metal_) return;
    if (auto settings = parseSettingsJSON(json)) metal_->apply(*settings);
}

void WallpaperWindow::setSettings(const std::string& json) {
    setSettingsJSON(json);
    if (ready_) call("__setSettings(" + json + ")");
}

void WallpaperWindow::setTheme(const std::string& theme) {
    theme_ = theme;
    load();
}

}  // namespace nivora
