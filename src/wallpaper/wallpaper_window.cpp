/*
 * Draws one screen's wallpaper through one of two engines, chosen once in the constructor: the
 * OpenGL renderer for the theme "globe", or a web page for everything else and whenever the
 * renderer cannot be made. A page can take calls only after it has sent "ready", so the setters
 * store their value first and forward it only when ready_ is set. received() then replays what was
 * stored, which is also how a reloaded page catches up. Pausing comes from two flags, occlusion
 * and the forced pause, joined in refreshPause().
 */
#include "wallpaper/wallpaper_window.hpp"

#include "base/log.hpp"
#include "render/globe_renderer.hpp"
#include "render/globe_shaders.hpp"
#include "settings/scene_catalogue.hpp"
#include "settings/settings.hpp"
#include "wallpaper/page_language.hpp"

namespace nivora {
namespace {

const Log log{"wallpaper"};

const char* boolText(bool b) {
    return b ? "true" : "false";
}

// Drops the fraction towards zero: an age of 90.5 becomes 90, and a left edge of -0.5 becomes 0.
long long whole(double d) {
    return static_cast<long long>(d);
}

// The scale counts once for each axis, hence its square: 1440 x 900 points at scale 2 are
// 5,184,000 pixels.
double devicePixels(const Screen& screen) {
    return screen.frame.width * screen.frame.height * screen.scale * screen.scale;
}

}  // namespace

WallpaperWindow::WallpaperWindow(WallpaperContext& context, const Screen& screen,
                                 const Screen& main, double hour, const std::string& theme)
    : context_(context), screen_(screen), window_(context.windows.create(screen)), theme_(theme) {
    if (theme_ == "globe" && context_.useGpu) {
        if (auto made = window_->makeGpu())
            gpu_ = std::move(*made);
        else
            log.warning("OpenGL on the wallpaper window failed: " + made.error().text);
        if (gpu_) {
            // The last member is a callback into this window. It uses window_ and context_, which
            // are initialised before the constructor body runs, so it may be called while
            // renderer_ is still empty.
            GlobeContext globe{*gpu_,
                               context_.main,
                               context_.queues,
                               context_.root,
                               globeShaderSource,
                               context_.fullQuality ? Quality::full : Quality::adaptive,
                               true,
                               [this](DrawablePixels still) { showStill(std::move(still)); }};
            globe.sceneAhead = context_.sceneAhead;
            globe.softwarePixels = pixelBudgetBeside(devicePixels(screen_), devicePixels(main),
                                                     FrameQuality::pixelBudget);
            // Why not is in the log.
            renderer_ =
                GlobeRenderer::make(globe, screen_, context_.initialSettings).value_or(nullptr);
        }
        // Without a renderer the OpenGL context has no user, so it is released before the page
        // engine is made.
        if (!renderer_) gpu_.reset();
    }
    if (theme_ == "globe" && !renderer_)
        log.info(std::string("Using the web globe page (OpenGL drawing not available, "
                             "renderer allowed=") +
                 boolText(context_.useGpu) + ")");
    if (!renderer_) {
        // Only a window without the renderer pays for a page engine.
        web_ = window_->makeWebView();
        web_->onMessage(guard_.wrap([this](const std::string& body) { received(body); }));
    }
    load();
    hour_ = hour;
    show();
    // The first frame now: the rest of the launch (the icon layer, the overlays and their web
    // engine) would otherwise hold it back for seconds on a software rasteriser.
    if (renderer_) renderer_->draw();
    // The renderer's first frame, or the page that took over when the renderer could not be made,
    // owns the window's pixels from now on.
    window_->dropStill();
    window_->onOcclusionChange(guard_.wrap([this](bool occluded) { occlusionChanged(occluded); }));
}

// Defaulted here and not in the header, where GlobeRenderer is only declared: unique_ptr needs the
// complete type to delete it. Members go in reverse order, so renderer_ is destroyed before the
// gpu_ it was made on, and both before window_.
WallpaperWindow::~WallpaperWindow() = default;

// Shown at once: the renderer's first frame follows once its programs are made.
void WallpaperWindow::showStill(DrawablePixels still) {
    window_->showStill(std::move(still));
    show();
    // On the monotonic clock, so that a measurement can time the start from outside.
    log.info("first picture shown at " + std::to_string(context_.main.mediaTime()) + " s");
}

void WallpaperWindow::load() {
    if (renderer_) return;
    // The new page knows nothing yet. Clearing ready_ holds the setters back until it reports in,
    // and clearing lastIcons_ makes the next update() differ and so be sent, even if no icon has
    // moved.
    ready_ = false;
    lastIcons_.clear();
    web_->load("app://local/" + pageForLook(theme_, context_.sceneId));
}

void WallpaperWindow::shake() {
    if (renderer_) renderer_->shake();
    // Does nothing behind the renderer, where web_ is null. Unlike the setters this neither checks
    // ready_ nor stores anything, so a shake is not replayed to a page that loads later.
    call("__shake");
}

void WallpaperWindow::received(const std::string& body) {
    if (body != "ready") return;
    ready_ = true;
    call("__pause", paused_);
    call("__setTime", hour_);
    call("__setMess", mess_);
    call("__setSeason", season_);
    call("__setNames", shelfNames_);
    call("__setShelves", shelves_);
    call("__setWeather", weather_);
    call("__setLanguage", pageLanguage(lookPageTitle(theme_, context_.sceneId)));
    if (!settings_.is_null()) call("__setSettings", settings_);
    // lastIcons_ already is the argument list. Passed through call() it would arrive as a single
    // array instead of three arguments.
    if (!lastIcons_.empty()) web_->evaluate(pageCallScript("__icons", lastIcons_));
}

void WallpaperWindow::occlusionChanged(bool occluded) {
    occluded_ = occluded;
    refreshPause();
}

void WallpaperWindow::update(const IconModel& model) {
    const double iconSize = model.iconSize();
    const Rect& F = screen_.frame;
    // Each icon gets a box wider than its picture. With 64-point icons m is 104, so an icon
    // centred at (100, 100) gives left 48, top 66, right 152 and bottom 166.
    const double m = iconSize + 40, half = m / 2, hs = iconSize / 2;

    std::vector<Rect> rects;
    PageValue rectValues = PageValue::array(), ageValues = PageValue::array(),
              nameValues = PageValue::array();
    for (const DesktopIcon& icon : model.icons()) {
        const double dx = icon.centre().x - F.x, dy = icon.centre().y - F.y;
        // Keeps icons whose centre lies less than m outside the screen, since their box can still
        // reach into it; the others belong to another screen.
        if (!(-m < dx && dx < F.width + m && -m < dy && dy < F.height + m)) continue;
        // The page takes left, top, right and bottom in the screen's points.
        const Rect r{dx - half, dy - hs - 2, m, iconSize + 36};
        rectValues.push_back({whole(r.x), whole(r.y), whole(r.right()), whole(r.bottom())});
        rects.push_back(r);
        ageValues.push_back(whole(icon.age.value_or(0)));
        nameValues.push_back(icon.name);
    }
    std::vector<PageValue> icons{std::move(rectValues), std::move(ageValues),
                                 std::move(nameValues)};
    // Compares the whole numbers sent to the page, so a move that changes none of them reaches
    // neither engine. A report without icons still holds three empty arrays, which differs from
    // the empty list after load() and is therefore sent.
    if (icons == lastIcons_) return;
    lastIcons_ = std::move(icons);
    if (renderer_) renderer_->setIcons(rects);
    if (ready_) web_->evaluate(pageCallScript("__icons", lastIcons_));
}

void WallpaperWindow::refreshPause() {
    setPaused(occluded_ || forced_);
}

// paused_ changes even before the page is ready, and received() delivers it then. A value set here
// directly lasts until the next refreshPause(), which works it out again from the two flags.
void WallpaperWindow::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (renderer_) renderer_->setPaused(paused);
    if (ready_) call("__pause", paused);
}

void WallpaperWindow::setForced(bool forced) {
    forced_ = forced;
    refreshPause();
}

void WallpaperWindow::hide() {
    window_->hide();
    visible_ = false;
}

void WallpaperWindow::show() {
    window_->show();
    visible_ = true;
}

void WallpaperWindow::setTime(double hour) {
    hour_ = hour;
    if (ready_) call("__setTime", hour);
}

void WallpaperWindow::setMess(double mess) {
    mess_ = mess;
    if (ready_) call("__setMess", mess);
}

void WallpaperWindow::setSeason(const std::string& id) {
    season_ = id;
    if (ready_) call("__setSeason", id);
}

void WallpaperWindow::setWeather(const std::string& id) {
    weather_ = id;
    if (ready_) call("__setWeather", id);
}

void WallpaperWindow::setNames(const std::vector<std::string>& names) {
    shelfNames_ = names;
    if (ready_) call("__setNames", shelfNames_);
}

void WallpaperWindow::setShelves(PageValue shelves) {
    shelves_ = std::move(shelves);
    // Sends the member, because the parameter has been moved from.
    if (ready_) call("__setShelves", shelves_);
}

void WallpaperWindow::setSettings(const Dict& settings) {
    // The page gets the converted form, the renderer the settings as they came. From here on
    // settings_ is no longer null, so received() includes it in its replay.
    settings_ = pageSettings(settings);
    if (renderer_) renderer_->apply(settings);
    if (ready_) call("__setSettings", settings_);
}

// The engine stays the one the constructor chose. With a page, load() fetches the new look and the
// stored values follow on "ready"; with a renderer, load() returns at once.
void WallpaperWindow::setTheme(const std::string& theme) {
    theme_ = theme;
    load();
}

}  // namespace nivora
