// Shake to tidy on the desktop: the flow built on the application's parts, its commands, the
// flight on the snow overlays and the kept-out list taken from the desktop's selection.
#include "app/app_delegate.hpp"
#include "snow/mound_overlay.hpp"
#include "tidy/tidy_flow.hpp"
#include "tidy/tidy_ui.hpp"

namespace nivora {

TidyUI& AppDelegate::tidyUI() {
    if (!tidyUI_)
        tidyUI_ = std::make_unique<TidyUI>(
            *platform_.panels, platform_.main, platform_.screens, platform_.paths,
            TidyUI::Hooks{.selectedNames = [this] { return icons_.selectedNames(); }});
    return *tidyUI_;
}

// The tidy needs its panels; without them a shake only stirs the snow.
void AppDelegate::startTidy() {
    if (!platform_.panels) return;
    TidyFlow::Hooks hooks{
        .stirScreens = [this] { stirScreens(); },
        .setTidyOn =
            [this](bool on) {
                gs_["tidyOn"] = on;
                pushGS();
            },
        .wallpaperOff = [this] { return wallpaperOff_; },
        .buried = [this] { return buried_; },
        .systemReduceMotion = [this] { return platform_.workspace.reduceMotion(); },
        .overlays = [this] { return flightOverlays(); },
    };
    tidyFlow_ = std::make_unique<TidyFlow>(
        TidyFlow::Ports{gs_, icons_, platform_.defaults, platform_.main, platform_.queues,
                        platform_.screens, platform_.workspace, platform_.paths, tidyUI()},
        std::move(hooks));
    tidyFlow_->reconcile();
}

void AppDelegate::addTidyCommands() {
    if (!tidyFlow_) return;
    using P = ParameterType;
    auto plain = [](auto run) { return [run](const std::optional<Value>&) { run(); }; };
    commands_.add("tidy", P::none, plain([this] { tidyOldFiles(true); }));
    commands_.add("undo-tidy", P::none, plain([this] { undoTidy(); }));
    commands_.add("shake-mode", P::flag,
                  [this](const std::optional<Value>& on) { tidyFlow_->gShakeMode(on); });
    // The kept-out list is also the snow's: it is redrawn at once.
    commands_.add("keep-out", P::none, plain([this] {
                      tidyUI().pinSelection();
                      pushMounds();
                  }));
    commands_.add("keep-out-clear", P::none, plain([this] {
                      tidyUI().unpinAll();
                      pushMounds();
                  }));
}

void AppDelegate::tidyOldFiles(bool fromMenu) {
    if (tidyFlow_) tidyFlow_->tidyOldFiles(fromMenu);
}

void AppDelegate::undoTidy() {
    if (tidyFlow_) tidyFlow_->undoTidy();
}

PermissionStatus AppDelegate::permissionStatus() const {
    return {.icons = desktop_ && desktop_->layer(),
            .desktop = icons_.folder() == DesktopFolder::readable};
}

// The snow overlays draw the flight, each on its screen.
std::vector<FlightOverlay> AppDelegate::flightOverlays() const {
    std::vector<FlightOverlay> out;
    for (const auto& overlay : overlays_)
        out.push_back({overlay->screen().frame,
                       [o = overlay.get()](const std::string& script) { o->evaluate(script); }});
    return out;
}

}  // namespace nivora
