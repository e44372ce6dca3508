/*
 * Keeps a wallpaper window for each screen and, for the looks isGlobeLook accepts, snow overlays
 * above them. Choices are stored in members as well as sent to the open windows, so that windows
 * built later start from the same state. Rebuilding runs in a fixed order: windows, overlays,
 * observers, then applyPause. Changes of power, pause and visibility also end in applyPause, which
 * sets windows and overlays from the stored flags and reports to the observers.
 */
#include "app/wallpaper_controller.hpp"

#include "app/asset_root.hpp"
#include "app/menu_controller.hpp"
#include "app/pause_policy.hpp"
#include "base/log.hpp"
#include "menu/accepted_values.hpp"
#include "render/globe_renderer.hpp"
#include "settings/number_text.hpp"
#include "settings/scene_catalogue.hpp"
#include "settings/settings.hpp"

namespace nivora {
namespace {

const Log log{"wallpaper"};

// Without a power port the machine counts as on mains power with no power saving.
class MainsPower : public Power {
  public:
    bool onBattery() const override { return false; }
    bool lowPowerMode() const override { return false; }
    bool screenLocked() const override { return false; }
    void onChange(std::function<void()>) override {}
};

// Per screen, the element of `from` made for it as it still is (with reuse), else none; the
// others are let go, hidden first.
template <typename T>
std::vector<std::unique_ptr<T>> keepFor(const std::vector<Screen>& screens,
                                        std::vector<std::unique_ptr<T>> from, bool reuse,
                                        const std::function<void(T&)>& hide) {
    // One empty slot per screen, so slot i belongs to screen i and a null tells the caller to
    // build. For screens A and B with earlier elements for B and C, the result is {none, B's}, and
    // C's is let go.
    std::vector<std::unique_ptr<T>> kept(screens.size());
    for (std::size_t i = 0; reuse && i < screens.size(); ++i)
        for (auto& item : from)
            if (item && item->screen() == screens[i]) {
                // The move leaves a null in from, which the test above skips. An element therefore
                // serves one screen only, even if two screens compare equal.
                kept[i] = std::move(item);
                break;
            }
    // What is left was not claimed by a screen. It is hidden here and destroyed with from when the
    // function returns.
    for (auto& item : from)
        if (item) hide(*item);
    return kept;
}

}  // namespace

WallpaperController::WallpaperController(Platform& platform, const Options& options,
                                         SettingsController& settings, IconModel& icons,
                                         MenuController& menu, PictureAhead* sceneAhead)
    : platform_(platform),
      options_(options),
      settings_(settings),
      icons_(icons),
      menu_(menu),
      sceneAhead_(sceneAhead),
      assetRoot_(findAssetRoot(options)) {
    // Text that is not a number gives -1, the same value the "time" command stores when its
    // parameter holds no number.
    if (auto time = options_.value("--time")) hour_ = parseNumber(*time).value_or(-1);
    if (auto theme = options_.value("--theme")) theme_ = *theme;
    userPaused_ = options_.has("--pause");
    settings_.observe(*this);
    addCommands(menu_.commands());
}

WallpaperController::~WallpaperController() = default;

void WallpaperController::addCommands(Commands& commands) {
    using P = ParameterType;
    // The season and the weather are the pages' own: kept for the windows built later.
    auto pageChoice = [this](std::string WallpaperController::*kept,
                             void (WallpaperWindow::*send)(const std::string&)) {
        // The two member pointers name the field to keep and the window's setter, so season and
        // weather share this handler. A value that is not text is stored and sent as "auto".
        return [this, kept, send](const std::optional<Value>& v) {
            const std::string* id = v->as<std::string>();
            this->*kept = id ? *id : "auto";
            for (auto& window : windows_) (*window.*send)(this->*kept);
            menu_.rebuild();  // the action's state follows
        };
    };
    commands.add("toggle-off", [this] { toggleOff(); });
    commands.add("pause", [this] { togglePause(); });
    commands.add(
        "theme", P::text, [this](const std::optional<Value>& v) { chooseTheme(*v); },
        accepts::theme);
    commands.add("season", P::text,
                 pageChoice(&WallpaperController::season_, &WallpaperWindow::setSeason),
                 accepts::season);
    commands.add("weather", P::text,
                 pageChoice(&WallpaperController::weather_, &WallpaperWindow::setWeather),
                 accepts::weather);
    commands.add(
        "time", P::number,
        [this](const std::optional<Value>& v) {
            const double* hour = v->as<double>();
            hour_ = hour ? *hour : -1;
            for (auto& window : windows_) window->setTime(hour_);
            menu_.rebuild();
        },
        accepts::hour);
    commands.stateOf("toggle-off", [this] { return Value(wallpaperOff_); });
    commands.stateOf("pause", [this] { return Value(userPaused_); });
    commands.stateOf("theme", [this] { return Value(theme_); });
    commands.stateOf("season", [this] { return Value(season_); });
    commands.stateOf("weather", [this] { return Value(weather_); });
    commands.stateOf("time", [this] { return Value(hour_); });
}

void WallpaperController::start() {
    // Read before the first build, because new windows are given shelfNames_ as they are made.
    readShelfNames();
    buildWindows();
    // An output that comes, goes or changes costs the others nothing.
    platform_.screens.onChange(guard_.wrap([this] { buildWindows(Reuse::unchangedScreens); }));
    // Windows show the icons as they are now and after every change.
    icons_.observe(guard_.wrap([this] {
        for (auto& window : windows_) window->update(icons_);
    }));
    if (platform_.power) platform_.power->onChange(guard_.wrap([this] { applyPause(); }));
    // Power is also asked every 10 seconds, so a state that changed without an onChange call is
    // taken up at the next turn.
    powerTimer_ = platform_.main.every(10.0, guard_.wrap([this] { applyPause(); }));
}

void WallpaperController::readShelfNames() {
    auto stored = platform_.defaults.get("shelfNames");
    if (!stored || !stored->is<Array>()) return;
    const Array& list = *stored->as<Array>();
    std::vector<std::string> names;
    // Items that are not strings are left out, which is why both sizes are tested below: a list of
    // 19 with one number in it yields 18 names, yet is refused because its own size is 19.
    for (const auto& item : list)
        if (auto name = item.as<std::string>()) names.push_back(*name);
    // Only a complete, all-string list of 18 replaces the empty plates.
    if (names.size() == 18 && list.size() == 18) shelfNames_ = std::move(names);
}

void WallpaperController::settingsChanged(const Dict& settings) {
    // The context is made by the first build, which reads the scene itself; before that there is
    // nothing to update.
    if (context_) context_->sceneId = settingText(settings, "scene");
    for (auto& window : windows_) window->setSettings(settings);
    for (auto& overlay : overlays_) overlay->setSettings(settings);
    // applyPause also touches visibility and observers, so it runs only when this one setting
    // differs from the value last seen.
    if (const bool onBattery = gBool(settings, "pauseOnBattery"); onBattery != pauseOnBattery_) {
        pauseOnBattery_ = onBattery;
        applyPause();
    }
}

// Sorts the old windows into kept and gone, fills the gaps in screen order, then does the same for
// the overlays. Without a windows port nothing happens at all: no overlays are built and the
// observers are not told.
void WallpaperController::buildWindows(Reuse reuse) {
    if (!platform_.windows) return;
    const std::vector<Screen> screens = platform_.screens.list();
    // How sharp a globe is drawn depends on the main screen's pixels as well as its own.
    const std::optional<Screen> main =
        screens.empty() ? std::nullopt : std::optional<Screen>(screens.front());
    // Each window was built with the main screen as an argument, so a main screen with another
    // frame or scale rules out reuse for all. If it goes from scale 1 to 2, the window on an
    // unchanged second screen is rebuilt too. On the first build builtBeside_ is empty, which
    // counts as different.
    const bool sameMain = main && builtBeside_ && main->frame == builtBeside_->frame &&
                          main->scale == builtBeside_->scale;
    builtBeside_ = main;
    auto kept = keepFor<WallpaperWindow>(screens, std::move(windows_),
                                         reuse == Reuse::unchangedScreens && sameMain,
                                         [](WallpaperWindow& gone) { gone.hide(); });
    windows_.clear();
    // Made once and then updated in place. The scene, GPU use, quality, settings and sceneAhead
    // given here are overwritten just below, before a window is built from them.
    if (!context_)
        context_.emplace(WallpaperContext{.windows = *platform_.windows,
                                          .main = platform_.main,
                                          .queues = platform_.queues,
                                          .root = assetRoot_,
                                          .sceneId = "christmas",
                                          .useGpu = true,
                                          .initialSettings = {},
                                          .fullQuality = false,
                                          .sceneAhead = nullptr});
    context_->sceneId = settingText(settings_.current(), "scene");
    context_->useGpu = settings_.useGpu();
    context_->fullQuality = options_.has("--full-quality");
    context_->initialSettings = settings_.current();
    context_->sceneAhead = sceneAhead_;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        if (kept[i]) {
            windows_.push_back(std::move(kept[i]));
            continue;
        }
        auto window = std::make_unique<WallpaperWindow>(*context_, screens[i], screens.front(),
                                                        hour_, theme_);
        // New windows wait for their pages: these are stored and sent once each page is ready.
        window->setNames(shelfNames_);
        window->setSeason(season_);
        window->setWeather(weather_);
        window->setSettings(settings_.current());
        window->update(icons_);
        windows_.push_back(std::move(window));
    }
    // The overlays come before the observers are told, because windowsBuilt makes the snow push
    // its mounds, and those go into the overlays.
    buildOverlays(reuse);
    for (WallpaperObserver* observer : observers_) observer->windowsBuilt();
    // Nothing earlier in this method shows a new window; applyPause does, unless the wallpaper is
    // off, and it also gives the window its pause state.
    applyPause();
}

void WallpaperController::buildOverlays(Reuse reuse) {
    const std::vector<Screen> screens = platform_.screens.list();
    // The main screen is not compared here as it is for windows: an overlay is built from its own
    // screen alone.
    auto kept =
        keepFor<MoundOverlay>(screens, std::move(overlays_), reuse == Reuse::unchangedScreens,
                              [](MoundOverlay& gone) { gone.setVisible(false); });
    overlays_.clear();
    // For any other look, or without an overlays port, overlays_ stays empty.
    if (platform_.overlays && isGlobeLook(theme_))
        for (std::size_t i = 0; i < screens.size(); ++i) {
            if (kept[i]) {
                overlays_.push_back(std::move(kept[i]));
                continue;
            }
            auto window = platform_.overlays->create(screens[i]);
            // A screen whose window could not be made goes without an overlay. The list can thus
            // be shorter than that of the screens, so an overlay's screen must be taken from the
            // overlay and not from its index.
            if (!window) continue;
            window->onClick(guard_.wrap([this] {
                for (WallpaperObserver* observer : observers_) observer->overlayClicked();
            }));
            overlays_.push_back(
                std::make_unique<MoundOverlay>(screens[i], std::move(window), platform_.main));
        }
    for (auto& overlay : overlays_) {
        overlay->setSettings(settings_.current());
        overlay->setVisible(!wallpaperOff_);
    }
}

// Sets states instead of flipping them, so it can be called again at any time, as the timer does,
// with the same result.
void WallpaperController::applyPause() {
    static const MainsPower mains;
    const Power& power = platform_.power ? *platform_.power : static_cast<const Power&>(mains);
    const PauseDecision decision =
        decidePause({userPaused_, wallpaperOff_, pauseOnBattery_}, power);
    // Concerns the pause alone. A change of pace or visibility does not rebuild the menu here; the
    // toggles do that themselves.
    const bool changed = decision.pause != forcedPause_;
    forcedPause_ = decision.pause;
    for (auto& window : windows_) {
        // A window may have no renderer. It then gets no pace, but the pause below still reaches
        // it.
        if (GlobeRenderer* renderer = window->renderer()) renderer->setSlow(decision.slow);
        window->setForced(decision.pause);
        // Visibility is tested first, so the repeated calls do not hide a hidden window or show a
        // shown one again.
        if (wallpaperOff_ && window->visible()) window->hide();
        if (!wallpaperOff_ && !window->visible()) window->show();
    }
    for (auto& overlay : overlays_) {
        overlay->setPaused(decision.pause);
        overlay->setVisible(!wallpaperOff_);
    }
    // Shown or hidden, the desktop's mounds may now be under the pointer or out of reach.
    for (WallpaperObserver* observer : observers_) observer->shownChanged();
    if (changed) menu_.rebuild();
}

void WallpaperController::togglePause() {
    userPaused_ = !userPaused_;
    applyPause();
    // Needed besides the rebuild in applyPause: if the decision was already to pause for another
    // reason, it stays the same and applyPause leaves the menu alone, though the state of "pause"
    // has flipped.
    menu_.rebuild();
}

void WallpaperController::toggleOff() {
    wallpaperOff_ = !wallpaperOff_;
    applyPause();
    menu_.rebuild();
}

void WallpaperController::stir() {
    for (auto& window : windows_) window->shake();
}

void WallpaperController::stirAt(Point p) {
    // The loop does not stop at the first hit: where frames overlap, each window under the point
    // is shaken. A point outside all of them does nothing.
    for (auto& window : windows_) {
        const Rect& frame = window->screen().frame;
        if (!frame.contains(p)) continue;
        log.info("shaken from the desktop: the screen at " + std::to_string(int(frame.x)) + "," +
                 std::to_string(int(frame.y)));
        window->shake();
    }
}

// The look is given to a window when it is built and also decides whether there are overlays, so
// both are built anew instead of being sent a message as for the season. A value that is not text
// chooses "shelves".
void WallpaperController::chooseTheme(const Value& id) {
    const std::string* name = id.as<std::string>();
    theme_ = name ? *name : "shelves";
    buildWindows();
    menu_.rebuild();
}

}  // namespace nivora
