#include "tidy/tidy_ui.hpp"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "base/translation.hpp"
#include "base/utf8.hpp"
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
                       .frame = {s.x + s.width / 2 - w / 2, s.bottom() - 120 - h, w, h},
                       .activatesApp = false,
                       .labels = {label({18, 16, undo ? 210.0 : 234.0, 20}, text, 14,
                                        FontWeight::medium, TextColor::label)},
                       .buttons = {}};
    if (undo)
        layout.buttons.push_back(
            {{234, 11, 80, 30}, _("Undo"), ButtonKey::none, "", [this] { toastUndo(); }});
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
                       .frame = {s.x + s.width / 2 - 260, s.y + s.height / 2 - h / 2 - 40, 520, h},
                       .activatesApp = false,
                       .labels = {},
                       .buttons = {}};
    auto& labels = layout.labels;
    const std::size_t count = names.size();
    labels.push_back(label({24, 26, 472, 24}, tidy_texts::question(int(count)), 17,
                           FontWeight::semibold, TextColor::label));
    labels.push_back(label({24, 60, 472, 16}, tidy_texts::questionReason(days), 12,
                           FontWeight::regular, TextColor::secondaryLabel));
    labels.push_back(label({24, 78, 472, 16}, tidy_texts::questionPromise(), 12,
                           FontWeight::regular, TextColor::secondaryLabel));
    double y = 108;
    for (std::size_t i = 0; i < shown; ++i, y += 18)
        labels.push_back(label({30, y, 460, 16}, "•  " + shownName(names[i]), 12.5,
                               FontWeight::regular, TextColor::label));
    if (more > 0)
        labels.push_back(label({30, y, 460, 16}, tidy_texts::andMore(int(more)), 12,
                               FontWeight::regular, TextColor::tertiaryLabel));
    labels.push_back(label({24, h - 72, 472, 14}, tidy_texts::askedOnce(), 11, FontWeight::regular,
                           TextColor::tertiaryLabel));
    layout.buttons = {
        {{386, h - 46, 110, 32}, _("Move them"), ButtonKey::returnKey, "", [this] { tidyYes(); }},
        {{290, h - 46, 90, 32}, _("Not now"), ButtonKey::escape, "", [this] { tidyNo(); }},
        {{20, h - 46, 180, 32},
         _("Just shake, never tidy"),
         ButtonKey::none,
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
    const double h = first ? 350 : 390;
    const Rect s = screen();
    PanelLayout layout{.style = PanelStyle::dialog,
                       .frame = {s.x + s.width / 2 - 260, s.y + s.height / 2 - h / 2 - 40, 520, h},
                       .activatesApp = true,
                       .labels = {},
                       .buttons = {}};
    auto& labels = layout.labels;
    labels.push_back(label({28, 30, 464, 26},
                           first ? _("Welcome to Nivora") : _("How Nivora works"), 20,
                           FontWeight::semibold, TextColor::label));
    labels.push_back(label({28, 78, 464, 36},
                           _("Your desktop is now a snow globe. Your icons stay where they are, "
                             "on top of the picture."),
                           13, FontWeight::regular, TextColor::label, true));
    labels.push_back(label(
        {28, 118, 464, 96},
        _("• Double-click an empty spot on the desktop to shake the globe.\n"
          "• The ❄️ in the tray holds every setting: scenes, size, snow, tidy and more.\n"
          "• No tray on your desktop? \"man nivora\" lists the actions that change each "
          "setting from a terminal."),
        13, FontWeight::regular, TextColor::label, true));
    labels.push_back(label({28, 222, 464, 50},
                           _("There is nothing to allow. Nivora draws the desktop icons itself "
                             "and reads only the names and dates of the files in your Desktop "
                             "folder. Nothing leaves this computer."),
                           12.5, FontWeight::regular, TextColor::secondaryLabel, true));
    if (!first) {
        const PermissionStatus st = status ? status() : PermissionStatus{};
        const struct {
            bool good;
            const char* text;
            double y;
        } lines[] = {
            {st.icons,
             st.icons ? _("Desktop icons: drawn by Nivora")
                      : _("Desktop icons: off (the tray menu turns them on)"),
             288},
            {st.desktop, st.desktop ? _("Desktop folder: read") : _("Desktop folder can't be read"),
             314}};
        for (const auto& line : lines)
            labels.push_back(label(
                {28, line.y, 464, 18}, std::string(line.good ? "✓  " : "⚠︎  ") + line.text, 13,
                FontWeight::regular, line.good ? TextColor::label : TextColor::orange));
    }
    layout.buttons.push_back({{386, h - 48, 110, 32},
                              first ? _("Continue") : _("Close"),
                              ButtonKey::returnKey,
                              "",
                              [this] { welcomeClose(); }});
    welcomeDone_ = std::move(done);
    welcomePanel_ = panels_.show(std::move(layout));
}

void TidyUI::welcomeClose() {
    hide(welcomePanel_);
    auto done = std::exchange(welcomeDone_, nullptr);
    if (done) done();
}

void TidyUI::pinSelection() {
    const std::vector<std::string> accepted =
        hooks_.selectedNames ? hooks_.selectedNames() : std::vector<std::string>{};
    if (accepted.empty()) {
        toast(tidy_texts::selectFirst(), false);
        return;
    }
    auto pins = engine_->pinned();
    pins.insert(accepted.begin(), accepted.end());
    engine_->setPinned(pins);
    toast(tidy_texts::willStay(int(accepted.size())), false);
}

void TidyUI::unpinAll() {
    engine_->setPinned({});
    toast(tidy_texts::nothingKeptOut(), false);
}

}  // namespace nivora
