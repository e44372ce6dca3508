/*
 * Joins the snow model and the desktop gestures to the rest of the application: commands, clicks,
 * settings, rebuilt windows and icon changes end in calls on these two. Changes that can move the
 * mounds go through pushMounds. The constructor subscribes to settings, windows and icons but not
 * to the mouse, so watchMouse has to be called as well.
 */
#include "app/snow_controller.hpp"

#include "base/log.hpp"
#include "base/translation.hpp"

namespace nivora {
namespace {

const Log log{"snow"};

}  // namespace

// While the tidy has no panels there is no list to ask, and no name counts as kept out.
bool SnowController::PinnedNames::contains(const std::string& name) const {
    TidyUI* ui = tidy_.ui();
    return ui && ui->engine().pinned().count(name);
}

// model_ is handed keptOut_, and gestures_ is handed model_. Members are initialised in the order
// of their declaration, so that order in the class must stay.
SnowController::SnowController(Platform& platform, SettingsController& settings,
                               DesktopController& desktop, WallpaperController& wallpaper,
                               TidyController& tidy, MenuController& menu)
    : platform_(platform),
      desktop_(desktop),
      keptOut_(tidy),
      model_({settings.current(), desktop.icons(), desktop.buried(), platform.defaults, keptOut_,
              platform.main, TidyFlow::tidyFolderName, wallpaper.overlays(),
              [&menu] { menu.rebuild(); }}),
      gestures_({settings.current(), desktop.icons(), desktop.buried(), model_,
                 wallpaper.overlays(), platform.screens, platform.main, platform.windowServer,
                 [&wallpaper] { return wallpaper.wallpaperOff(); },
                 [&wallpaper](Point p) { wallpaper.stirAt(p); },
                 [&tidy] { tidy.tidyOldFiles(false); }, [&menu] { menu.rebuild(); },
                 [this] { selectIconsFirst(); }}) {
    settings.observe(*this);
    wallpaper.observe(*this);
    desktop.icons().observe(guard_.wrap([this] { pushMounds(); }));
    addCommands(menu.commands());
}

void SnowController::addCommands(Commands& commands) {
    commands.add("bury-selected", [this] { gestures_.buryChosen(); });
    commands.add("uncover-all", [this] { gestures_.uncoverAll(); });
    commands.add("uncover", ParameterType::text, [this](const std::optional<Value>& name) {
        if (const std::string* text = name->as<std::string>()) gestures_.uncoverOne(*text);
    });
    commands.add("clear-snow", [this] { model_.clearAllSnow(); });
    commands.add("undo-clear-snow", [this] { model_.undoClearSnow(); });
}

void SnowController::watchMouse() {
    const std::function<void(const MouseEvent&)> heard =
        guard_.wrap([this](const MouseEvent& event) { gestures_.mouseEvent(event); });
    // Clicks anywhere, from the first time our layer is off: only those on another program's
    // desktop count, and only while ours stays off.
    auto everywhere = [this, heard] {
        // The layer can go off more than once. Without the flag each time would register another
        // handler, and one click would be heard repeatedly.
        if (!platform_.mouse || watchingEverywhere_) return;
        watchingEverywhere_ = true;
        platform_.mouse->onLeftButton(guard_.wrap([this, heard](const MouseEvent& event) {
            // This watch stays registered when our layer comes back. Clicks then arrive through
            // the layer's own mouse, so they are dropped here rather than heard twice.
            if (!desktop_.layer()) heard(event);
        }));
    };
    if (DesktopShell* shell = desktop_.shell())
        shell->onLayer([heard, everywhere](IconLayer* layer) {
            if (layer)
                layer->mouse().onLeftButton(heard);
            else
                everywhere();
        });
    else
        everywhere();
}

void SnowController::pushMounds() {
    // The model goes first, so that the gestures are told once the mounds have been recomputed.
    model_.pushMounds();
    gestures_.moundsChanged();
}

void SnowController::settingsChanged(const Dict&) {
    pushMounds();
}

void SnowController::windowsBuilt() {
    pushMounds();
}

// Only what is shown has changed, not the mounds themselves, so the gestures are told and the
// model is left alone.
void SnowController::shownChanged() {
    gestures_.moundsChanged();
}

void SnowController::overlayClicked() {
    gestures_.uncoverByClick();
}

// The gestures call this through the last hook given to them in the constructor. Without panels
// the request can only be logged.
void SnowController::selectIconsFirst() {
    AlertLayout alert{
        .message = _("Select some icons first"),
        .informative = _("Click the desktop icons you want to bury (hold Shift or Ctrl "
                         "to pick several), then choose \u201cBury selected icons\u201d "
                         "again."),
        .field = std::nullopt,
        .buttons = {_("OK")}};
    if (platform_.panels)
        platform_.panels->alert(std::move(alert), [](AlertAnswer) {});
    else
        log.warning("no panels to ask for a selection of icons to bury");
}

}  // namespace nivora
