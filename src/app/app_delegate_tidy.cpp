// Shake to tidy on the desktop: the flow built on the application's parts, its commands, the
// flight on the snow overlays and the kept-out list taken from the desktop's selection.
#include "app/app_delegate.hpp"
#include "desktop/desktop_scripts.hpp"
#include "tidy/tidy_flow.hpp"
#include "tidy/tidy_ui.hpp"

namespace nivora {

TidyUI& AppDelegate::tidyUI() {
    if (!tidyUI_)
        tidyUI_ = std::make_unique<TidyUI>(
            *platform_.panels, platform_.main, platform_.screens, platform_.paths,
            TidyUI::Hooks{.finderSelection = [this] { return finderSelection(); }});
    return *tidyUI_;
}

// The tidy needs its panels; without them a shake only stirs the snow.
void AppDelegate::startTidy() {
    if (!platform_.panels) return;
    DesktopScripting* scripting = desktop_ ? &desktop_->scripting() : nullptr;
    TidyFlow::Hooks hooks{
        .stirScreens = [this] { stirScreens(); },
        .setTidyOn =
            [this](bool on) {
                gs_["tidyOn"] = on;
                pushGS();
            },
        .wallpaperOff = [this] { return wallpaperOff_; },
        .desktopBlocked =
            [this] { return desktop_ && desktop_->poller().desk() == DeskAccess::blocked; },
        .buried = [this] { return buried_; },
        .systemReduceMotion = [this] { return platform_.workspace.reduceMotion(); },
        .overlays = [this] { return flightOverlays(); },
        // On the flow's background queue: the icon layer answers scripts from any thread.
        .finderPosition =
            [scripting](const std::string& name) -> std::optional<std::vector<double>> {
            if (!scripting) return std::nullopt;
            auto at = readPosition(scripting->run(positionScript(name)));
            if (!at) return std::nullopt;
            return std::vector<double>{double(at->x), double(at->y)};
        },
    };
    tidyFlow_ = std::make_unique<TidyFlow>(
        TidyFlow::Ports{gs_, platform_.defaults, platform_.main, platform_.queues,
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
    commands_.add("keep-out", P::none, plain([this] { tidyUI().pinFinderSelection(); }));
    commands_.add("keep-out-clear", P::none, plain([this] { tidyUI().unpinAll(); }));
}

void AppDelegate::tidyOldFiles(bool fromMenu) {
    if (tidyFlow_) tidyFlow_->tidyOldFiles(fromMenu);
}

void AppDelegate::undoTidy() {
    if (tidyFlow_) tidyFlow_->undoTidy();
}

PermissionStatus AppDelegate::permissionStatus() const {
    if (!desktop_) return {};
    return {.finder = !desktop_->poller().finderDenied(),
            .desktop = !desktop_->poller().desktopDenied()};
}

// The selection script's answer: a list of paths, or one path.
FinderSelection AppDelegate::finderSelection() {
    if (!desktop_) return {};
    const ScriptOutcome outcome = desktop_->scripting().run(selectedPathsScript());
    if (outcome.error) return {};
    FinderSelection selection;
    const Descriptor& result = outcome.result;
    if (result.kind() != Descriptor::Kind::list) {
        selection.single = result.stringValue();
        return selection;
    }
    for (std::size_t k = 1; k <= result.numberOfItems(); ++k)
        if (const Descriptor* item = result.item(k))
            if (auto path = item->stringValue()) selection.list.push_back(*path);
    return selection;
}

// The snow overlays draw the flight, each on its screen. Until the overlays are part of the
// application there are none, and a tidy moves without flying; with them this is:
//   for (const auto& o : overlays())
//       out.push_back({o->screen().frame, [o = o.get()](const std::string& s) { o->evaluate(s);
//       }});
std::vector<FlightOverlay> AppDelegate::flightOverlays() const {
    std::vector<FlightOverlay> out;
    return out;
}

}  // namespace nivora
