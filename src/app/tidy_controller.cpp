/*
 * Builds the tidy flow and the panels it uses, and routes commands, icon changes and other
 * controllers' calls to them. Without a panels port neither is made: the calls then do nothing or
 * answer empty, and a shake only stirs the screens. The kept-out list lives in the engine of the
 * TidyUI, and the commands that change it also call keptOutChanged_.
 */
#include "app/tidy_controller.hpp"

#include "menu/accepted_values.hpp"
#include "settings/setting_table.hpp"

namespace nivora {

TidyController::TidyController(Platform& platform, SettingsController& settings,
                               DesktopController& desktop, WallpaperController& wallpaper,
                               MenuController& menu, std::function<void()> keptOutChanged)
    : wallpaper_(wallpaper), keptOutChanged_(std::move(keptOutChanged)) {
    // Added ahead of the panels test, so that "shake" exists without panels too. The other
    // commands come only once the flow is made.
    menu.commands().add("shake", [this] { shake(); });
    if (!platform.panels) return;
    IconModel& icons = desktop.icons();
    ui_ = std::make_unique<TidyUI>(
        *platform.panels, platform.main, platform.screens, platform.paths,
        TidyUI::Hooks{.selectedNames = [&icons] { return icons.selectedNames(); },
                      .pointer = [&platform]() -> std::optional<Point> {
                          if (!platform.windowServer) return std::nullopt;
                          return platform.windowServer->pointer();
                      }});
    TidyFlow::Hooks hooks{
        .stirScreens = [this] { wallpaper_.stir(); },
        .setTidyOn = [&settings](bool on) { settings.change("tidyOn", on); },
        .wallpaperOff = [this] { return wallpaper_.wallpaperOff(); },
        .buried = [&desktop] { return desktop.buried(); },
        .systemReduceMotion = [&platform] { return platform.workspace.reduceMotion(); },
        .overlays = [this] { return flightOverlays(); },
    };
    // The flow is given *ui_, so the panels have to be made before this point.
    flow_ = std::make_unique<TidyFlow>(
        TidyFlow::Ports{settings.current(), icons, platform.defaults, platform.main,
                        platform.queues, platform.workspace, platform.paths, *ui_},
        std::move(hooks));
    icons.observe(guard_.wrap([this] { flow_->iconsChanged(); }));
    addCommands(menu.commands());
    menu.commands().stateOf(
        "shake-mode", [&settings] { return Value(settingFlag(settings.current(), "tidyOn")); });
}

TidyController::~TidyController() = default;

void TidyController::follow(const std::filesystem::path& desktop) {
    if (flow_) flow_->follow(desktop);
}

// Called only after ui_ and flow_ are set, which is why the handlers use both without a test.
void TidyController::addCommands(Commands& commands) {
    commands.add("tidy", [this] { tidyOldFiles(true); });
    commands.add("undo-tidy", [this] { undoTidy(); });
    commands.add("shake-mode", ParameterType::flag,
                 [this](const std::optional<Value>& on) { flow_->chooseShakeMode(on); });
    // The kept-out list is also the snow's: it is redrawn at once.
    // The other looks' list of old files shows the chosen one in the file manager.
    commands.add(
        "reveal-file", ParameterType::text,
        [this](const std::optional<Value>& name) { flow_->revealFile(name); }, accepts::entryName);
    // The callback comes after the change, so that a reader it sets off finds the new list.
    commands.add("keep-out", [this] {
        ui_->pinSelection();
        keptOutChanged_();
    });
    commands.add("keep-out-clear", [this] {
        ui_->unpinAll();
        keptOutChanged_();
    });
    commands.add(
        "keep-in", ParameterType::text,
        [this](const std::optional<Value>& name) {
            // Works on a copy and sets it back only if the name was in it. With pins {a, b}, "a"
            // leaves {b} and announces the change; "c" erases nothing, so the list is not set and
            // nobody is told.
            std::set<std::string> pins = ui_->engine().pinned();
            if (const std::string* text = name->as<std::string>(); text && pins.erase(*text)) {
                ui_->engine().setPinned(pins);
                keptOutChanged_();
            }
        },
        accepts::entryName);
}

void TidyController::start() {
    if (flow_) flow_->reconcile();
}

// The set is already sorted, which gives the names their ascending order.
std::vector<std::string> TidyController::keptOut() const {
    if (!ui_) return {};
    const std::set<std::string> pins = ui_->engine().pinned();
    return {pins.begin(), pins.end()};
}

std::optional<double> TidyController::oldestDays() const {
    return flow_ ? flow_->oldestDays() : std::nullopt;
}

void TidyController::tidyOldFiles(bool fromMenu) {
    if (flow_) flow_->tidyOldFiles(fromMenu);
}

void TidyController::undoTidy() {
    if (flow_) flow_->undoTidy();
}

// With a flow the stir comes back through its stirScreens hook, so the wallpaper is called
// directly only when there is none.
void TidyController::shake() {
    if (flow_)
        flow_->shake();  // stirs the screens, then tidies
    else
        wallpaper_.stir();
}

// The snow overlays draw the flight, each on its screen.
std::vector<FlightOverlay> TidyController::flightOverlays() const {
    // Each entry carries a plain pointer to an overlay that the wallpaper controller owns. It
    // holds only until that overlay is let go in a rebuild, so the list is made anew at each call
    // of the hook and should not be stored.
    std::vector<FlightOverlay> out;
    for (const auto& overlay : wallpaper_.overlays())
        out.push_back({overlay->screen().frame,
                       [o = overlay.get()](const std::string& script) { o->evaluate(script); }});
    return out;
}

}  // namespace nivora
