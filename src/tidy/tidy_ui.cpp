#include "tidy/tidy_ui.hpp"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "tidy/tidy_texts.hpp"

namespace nivora {
namespace {

constexpr double kToastWithUndoSeconds = 8.0;
constexpr double kToastSeconds = 3.0;
constexpr std::size_t kQuestionNames = 6;

PanelLabel label(Rect frame, std::string text, double size, FontWeight weight, TextColor color,
                 bool wraps = false) {
    return PanelLabel{frame, std::move(text), size, weight, color, wraps};
}

}  // namespace

TidyUI::TidyUI(Panels& panels, Scheduler& main, Screens& screens, const Paths& paths, Hooks hooks)
    : panels_(panels),
      main_(main),
      screens_(screens),
      hooks_(std::move(hooks)),
      engine_(PackEngine::standard(paths)) {}

TidyUI::~TidyUI() {
    if (toastTimer_) main_.cancel(*toastTimer_);
    hide(toastPanel_);
    hide(confirmPanel_);
    hide(welcomePanel_);
}

Rect TidyUI::screen() const {
    auto list = screens_.list();
    return list.empty() ? Rect{0, 0, 1440, 900} : list.front().frame;
}

void TidyUI::hide(std::optional<PanelId>& panel) {
    if (panel) panels_.hide(*panel);
    panel.reset();
}

void TidyUI::toast(const std::string& text, bool undo, std::function<void()> onUndo) {
    toastUndoAction_ = std::move(onUndo);
    if (toastTimer_) main_.cancel(*toastTimer_);
    toastTimer_.reset();
    hide(toastPanel_);

    const double w = undo ? 330 : 270, h = 52;
    const Rect s = screen();
    PanelLayout layout{.style = PanelStyle::toast,
                       .frame = {s.x + s.width / 2 - w / 2, s.y + 120, w, h},
                       .activatesApp = false,
                       .labels = {label({18, 16, undo ? 210.0 : 234.0, 20}, text, 14,
                                        FontWeight::medium, TextColor::label)},
                       .buttons = {}};
    if (undo)
        layout.buttons.push_back(
            {{234, 11, 80, 30}, "Undo", KeyEquivalent::none, "", [this] { toastUndo(); }});
    toastPanel_ = panels_.show(std::move(layout));
    // The undo action outlives the panel: only a newer toast replaces it.
    toastTimer_ = main_.after(undo ? kToastWithUndoSeconds : kToastSeconds, [this] {
        toastTimer_.reset();
        hide(toastPanel_);
    });
}

void TidyUI::toastUndo() {
    hide(toastPanel_);
    auto action = std::exchange(toastUndoAction_, nullptr);
    if (action) action();
}

void TidyUI::confirmTidy(const std::vector<std::string>& names, int days,
                         std::function<void(TidyAnswer)> done) {
    hide(confirmPanel_);
    confirmDone_ = std::move(done);

    const std::size_t shown = std::min(names.size(), kQuestionNames);
    const std::size_t more = names.size() - shown;
    const double h = 196 + 18.0 * double(shown) + (more > 0 ? 18 : 0);
    const Rect s = screen();
    PanelLayout layout{.style = PanelStyle::dialog,
                       .frame = {s.x + s.width / 2 - 260, s.y + s.height / 2 - h / 2 + 40, 520, h},
                       .activatesApp = false,
                       .labels = {},
                       .buttons = {}};
    auto& labels = layout.labels;
    const std::size_t count = names.size();
    labels.push_back(label(
        {24, h - 50, 472, 24},
        "Move " + std::to_string(count) + " old file" + (count == 1 ? "" : "s") + " into “Nivora”?",
        17, FontWeight::semibold, TextColor::label));
    labels.push_back(label(
        {24, h - 76, 472, 16},
        "Shaking tidies files you haven't opened or changed for " + std::to_string(days) + " days.",
        12, FontWeight::regular, TextColor::secondaryLabel));
    labels.push_back(label({24, h - 94, 472, 16},
                           "One folder on your Desktop. Nothing is deleted. You can undo.", 12,
                           FontWeight::regular, TextColor::secondaryLabel));
    double y = h - 124;
    for (std::size_t i = 0; i < shown; ++i, y -= 18)
        labels.push_back(
            label({30, y, 460, 16}, "•  " + names[i], 12.5, FontWeight::regular, TextColor::label));
    if (more > 0)
        labels.push_back(label({30, y, 460, 16}, "and " + std::to_string(more) + " more", 12,
                               FontWeight::regular, TextColor::tertiaryLabel));
    labels.push_back(label(
        {24, 58, 472, 14},
        "You'll only be asked this once. Change it any time in ❄️ → When I shake the globe.",
        11, FontWeight::regular, TextColor::tertiaryLabel));
    layout.buttons = {
        {{386, 14, 110, 32}, "Move them", KeyEquivalent::returnKey, "", [this] { tidyYes(); }},
        {{290, 14, 90, 32}, "Not now", KeyEquivalent::escape, "", [this] { tidyNo(); }},
        {{20, 14, 180, 32},
         "Just shake, never tidy",
         KeyEquivalent::none,
         "",
         [this] { tidyNever(); }},
    };
    confirmPanel_ = panels_.show(std::move(layout));
}

void TidyUI::answer(TidyAnswer a) {
    hide(confirmPanel_);
    auto done = std::exchange(confirmDone_, nullptr);
    if (done) done(a);
}

void TidyUI::showWelcome(bool first, const std::function<PermissionStatus()>& status,
                         std::function<void()> done) {
    hide(welcomePanel_);
    const double h = first ? 450 : 470;
    const Rect s = screen();
    PanelLayout layout{.style = PanelStyle::dialog,
                       .frame = {s.x + s.width / 2 - 260, s.y + s.height / 2 - h / 2 + 40, 520, h},
                       .activatesApp = true,
                       .labels = {},
                       .buttons = {}};
    auto& labels = layout.labels;
    labels.push_back(label({28, h - 56, 464, 26},
                           first ? "Welcome to Nivora" : "Nivora: how it works and what it can see",
                           20, FontWeight::semibold, TextColor::label));
    labels.push_back(label({28, h - 114, 464, 36},
                           "Your desktop is now a snow globe. Your real icons stay where they are, "
                           "on top of the picture.",
                           13, FontWeight::regular, TextColor::label, true));
    labels.push_back(
        label({28, h - 174, 464, 52},
              "• Double-click an empty spot on the desktop to shake the globe.\n"
              "• The ❄️ in the tray menu holds everything: scenes, size, snow, tidy and "
              "settings.",
              13, FontWeight::regular, TextColor::label, true));
    labels.push_back(label({28, h - 216, 464, 34},
                           "For its icon features Nivora asks for two permissions. Your files and "
                           "your desktop stay on this computer; nothing is sent anywhere.",
                           12.5, FontWeight::regular, TextColor::secondaryLabel, true));
    labels.push_back(label(
        {28, h - 308, 464, 84},
        "1.  Control the desktop icons. This is how Nivora learns where your icons are, for the "
        "frosted glass "
        "behind them and the snow that settles on old files.\n"
        "2.  Your Desktop folder. This is how Nivora reads when files were last opened or changed. "
        "It only reads dates and names.",
        12.5, FontWeight::regular, TextColor::label, true));
    if (first) {
        labels.push_back(
            label({28, h - 368, 464, 52},
                  "The desktop will ask for each when you press Continue. If you say no, the "
                  "globe still works. Only the icon features are switched off, and you "
                  "can allow them later in the desktop's settings.",
                  12, FontWeight::regular, TextColor::secondaryLabel, true));
    } else {
        const PermissionStatus st = status ? status() : PermissionStatus{};
        const struct {
            bool allowed;
            const char* subject;
            double y;
        } lines[] = {{st.icons, "Control the desktop icons", h - 344},
                     {st.desktop, "Desktop folder", h - 380}};
        for (const auto& line : lines) {
            labels.push_back(label({28, line.y, 300, 18},
                                   std::string(line.allowed ? "✓  " : "⚠︎  ") + line.subject +
                                       (line.allowed ? ": allowed" : ": not allowed"),
                                   13, FontWeight::regular,
                                   line.allowed ? TextColor::label : TextColor::orange));
            // Linux has no pane per permission: the button opens the desktop's settings.
            if (!line.allowed && panels_.hasDesktopSettings())
                layout.buttons.push_back({{320, line.y - 5, 172, 28},
                                          "Open the desktop's settings",
                                          KeyEquivalent::none,
                                          "",
                                          [this] { openSettings(); }});
        }
    }
    layout.buttons.push_back(
        {{386, 16, 110, 32}, first ? "Continue" : "Close", KeyEquivalent::returnKey, "", [this] {
             welcomeClose();
         }});
    welcomeDone_ = std::move(done);
    welcomePanel_ = panels_.show(std::move(layout));
}

void TidyUI::welcomeClose() {
    hide(welcomePanel_);
    auto done = std::exchange(welcomeDone_, nullptr);
    if (done) done();
}

void TidyUI::openSettings() {
    panels_.openDesktopSettings();
}

void TidyUI::pinSelection() {
    const std::vector<std::string> accepted =
        hooks_.selectedNames ? hooks_.selectedNames() : std::vector<std::string>{};
    if (accepted.empty()) {
        toast(tidy_texts::selectFirst, false);
        return;
    }
    auto pins = engine_->pinned();
    pins.insert(accepted.begin(), accepted.end());
    engine_->setPinned(pins);
    toast(tidy_texts::willStay(int(accepted.size())), false);
}

void TidyUI::unpinAll() {
    engine_->setPinned({});
    toast(tidy_texts::nothingKeptOut, false);
}

}  // namespace nivora
