// Snow on the desktop's icons: the overlay over each screen, the snow model that fills them, the
// commands that change the snow, and the mouse on the desktop (shake, uncover, peek, bury).
#include "app/app_delegate.hpp"
#include "base/log.hpp"
#include "settings/scene_catalogue.hpp"
#include "snow/desktop_gestures.hpp"
#include "snow/snow_model.hpp"
#include "tidy/tidy_flow.hpp"
#include "tidy/tidy_ui.hpp"

namespace nivora {
namespace {

const Log log{"snow"};

// Without a desktop nothing can be selected.
// The tidy's kept-out list, read anew at every look.
class PinnedNames : public KeptOut {
  public:
    explicit PinnedNames(std::function<PackEngine*()> engine) : engine_(std::move(engine)) {}
    bool contains(const std::string& name) const override {
        PackEngine* engine = engine_();
        return engine && engine->pinned().count(name);
    }

  private:
    std::function<PackEngine*()> engine_;
};

}  // namespace

struct AppDelegate::Snow : SettingsObserver {
    explicit Snow(AppDelegate& app);
    void settingsChanged(const Dict& settings) override;

    AppDelegate& app;
    PinnedNames keptOut;
    SnowModel model;
    DesktopGestures gestures;
};

AppDelegate::Snow::Snow(AppDelegate& a)
    : app(a),
      keptOut(
          [&a]() -> PackEngine* { return a.platform_.panels ? &a.tidyUI().engine() : nullptr; }),
      model({a.gs_, a.icons_, a.buried_, a.platform_.defaults, keptOut, a.platform_.screens,
             a.platform_.main, TidyFlow::tidyFolderName, a.overlays_, [&a] { a.rebuildMenu(); }}),
      gestures({a.gs_, a.icons_, a.buried_, model, a.overlays_, a.platform_.screens,
                a.platform_.main, a.platform_.windowServer, [&a] { return a.wallpaperOff_; },
                [&a](Point p) { a.shakeAt(p); }, [&a] { a.tidyOldFiles(false); },
                [&a] { a.rebuildMenu(); }, [&a] { a.selectIconsFirst(); }}) {
    app.observeSettings(*this);
}

void AppDelegate::Snow::settingsChanged(const Dict& settings) {
    for (auto& overlay : app.overlays_) overlay->setSettings(settings);
    app.pushMounds();
}

void AppDelegate::DropSnow::operator()(Snow* snow) const {
    delete snow;
}

AppDelegate::Snow& AppDelegate::snow() {
    if (!snow_) snow_.reset(new Snow(*this));
    return *snow_;
}

void AppDelegate::buildOverlays() {
    for (auto& overlay : overlays_) overlay->setVisible(false);
    overlays_.clear();
    if (platform_.overlays && isGlobeLook(theme_))
        for (const Screen& screen : platform_.screens.list()) {
            auto window = platform_.overlays->create(screen);
            if (!window) continue;
            // A click on a closed mound, which the overlay takes while the pointer rests on it.
            window->onClick(guard_.wrap([this] { snow().gestures.uncoverByClick(); }));
            auto web = window->makeWebView();
            overlays_.push_back(
                std::make_unique<MoundOverlay>(screen, std::move(web), std::move(window)));
        }
    for (auto& overlay : overlays_) {
        overlay->setSettings(effectiveGS());
        overlay->setVisible(!wallpaperOff_);
    }
    pushMounds();
}

void AppDelegate::pushMounds() {
    Snow& s = snow();
    s.model.pushMounds();
    s.gestures.moundsChanged();
}

void AppDelegate::pauseOverlays(bool pause) {
    for (auto& overlay : overlays_) {
        overlay->setPaused(pause);
        overlay->setVisible(!wallpaperOff_);
    }
    // Shown or hidden, the desktop's mounds may now be under the pointer or out of reach.
    if (snow_) snow_->gestures.moundsChanged();
}

// Clicks on our own icon layer, or anywhere when another program draws the desktop's icons.
void AppDelegate::startMouseWatch() {
    auto heard =
        guard_.wrap([this](const MouseEvent& event) { snow().gestures.mouseEvent(event); });
    if (IconLayer* layer = desktop_ ? desktop_->layer() : nullptr)
        layer->mouse().onLeftButton(std::move(heard));
    else if (platform_.mouse)
        platform_.mouse->onLeftButton(std::move(heard));
}

void AppDelegate::shakeAt(Point p) {
    log.info("shaken from the desktop");
    for (auto& window : windows_)
        if (window->screen().frame.contains(p)) window->shake();
}

void AppDelegate::selectIconsFirst() {
    AlertLayout alert{.message = "Select some icons first",
                      .informative =
                          "Click the desktop icons you want to bury (hold Shift or Ctrl "
                          "to pick several), then choose \u201cBury selected icons\u201d "
                          "again.",
                      .field = std::nullopt,
                      .buttons = {"OK"}};
    if (platform_.panels)
        platform_.panels->alert(std::move(alert), [](AlertAnswer) {});
    else
        log.warning(alert.message);
}

void AppDelegate::addSnowCommands() {
    using P = ParameterType;
    auto run = [this](auto action) {
        return [this, action](const std::optional<Value>&) { action(snow()); };
    };
    commands_.add("bury-selected", P::none, run([](Snow& s) { s.gestures.buryChosen(); }));
    commands_.add("uncover-all", P::none, run([](Snow& s) { s.gestures.uncoverAll(); }));
    commands_.add("uncover", P::text, [this](const std::optional<Value>& name) {
        if (const std::string* text = name->as<std::string>()) snow().gestures.uncoverOne(*text);
    });
    commands_.add("clear-snow", P::none, run([](Snow& s) { s.model.clearAllSnow(); }));
    commands_.add("undo-clear-snow", P::none, run([](Snow& s) { s.model.undoClearSnow(); }));
    // Shows where the Desktop folder should be, for the menu's row when it can't be read.
    commands_.add("open-desktop-parent", P::none, [this](const std::optional<Value>&) {
        platform_.workspace.revealFile(platform_.paths.desktop);
    });
}

}  // namespace nivora
