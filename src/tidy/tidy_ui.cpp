/*
 * Lays out three borderless pieces of conversation with the user, the toast, the tidy question and
 * the welcome, as plain rectangles and texts handed to the panel layer, and adds to or empties the
 * engine's kept-out list. Each kind of panel has one slot, so showing a new one first hides its
 * predecessor. A caller's callback waits in a member until a button takes it out and runs it,
 * after the panel is hidden. Text is not measured here: widths and line counts are estimated from
 * character counts, and the question's frame is computed from those estimates before its labels
 * are placed.
 */
#include "tidy/tidy_ui.hpp"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "base/translation.hpp"
#include "base/utf8.hpp"
#include "tidy/tidy_texts.hpp"

namespace nivora {
namespace {

constexpr double kToastWithUndoSeconds = 8.0;
constexpr double kToastSeconds = 3.0;
// Names beyond this number are summed up in one row: 9 files show 6 names and "and 3 more".
constexpr std::size_t kQuestionNames = 6;

PanelLabel label(Rect frame, std::string text, double size, FontWeight weight, TextColor color,
                 bool wraps = false) {
    return PanelLabel{frame, std::move(text), size, weight, color, wraps};
}

// Counts UTF-8 code points by skipping continuation bytes, those of the form 10xxxxxx. "é" takes
// two bytes but counts as one; a combining mark counts separately.
double characters(const std::string& text) {
    return double(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A button of 13-point text wide enough for its title in any language, as far as the core can
// tell without measuring: a generous average glyph and the button's padding. Never narrower than
// the width the layout gives the English.
double buttonWidth(const std::string& title, double least) {
    // "Move them" has 9 characters, so 24 + 63 = 87 and a least of 110 wins; a translation of 20
    // characters gets 164.
    return std::max(least, 24 + 7.0 * characters(title));
}

// The lines a text of this size takes in this width, by the same reckoning: half its size a
// character.
int linesFor(const std::string& text, double size, double width) {
    // 100 characters at size 12 need about 600 points, so a width of 472 gives 2 lines. An empty
    // text still takes one line; the width must be above zero.
    return std::max(1, int(std::ceil(characters(text) * size * 0.5 / width)));
}

}  // namespace

// The panels, scheduler and screens are kept by reference and used again in the destructor, so
// they must outlive this object.
TidyUI::TidyUI(Panels& panels, Scheduler& main, Screens& screens, const Paths& paths, Hooks hooks)
    : panels_(panels),
      main_(main),
      screens_(screens),
      hooks_(std::move(hooks)),
      engine_(PackEngine::standard(paths)) {}

TidyUI::~TidyUI() {
    // The timer's callback and the panels' buttons capture this object, so none of them may stay
    // behind once it is gone.
    if (toastTimer_) main_.cancel(*toastTimer_);
    hide(toastPanel_);
    hide(confirmPanel_);
    hide(welcomePanel_);
}

// With no screen listed, a 1440 by 900 area stands in so that layouts still have numbers to work
// with. A missing pointer hook, an unknown position or a point outside every frame falls back to
// the first screen in the list.
Rect TidyUI::screen() const {
    const auto list = screens_.list();
    if (list.empty()) return Rect{0, 0, 1440, 900};
    if (const std::optional<Point> at = hooks_.pointer ? hooks_.pointer() : std::nullopt)
        for (const Screen& s : list)
            if (s.frame.contains(*at)) return s.frame;
    return list.front().frame;
}

// Clearing the id makes a second call do nothing, so callers need not check whether the panel is
// up.
void TidyUI::hide(std::optional<PanelId>& panel) {
    if (panel) panels_.hide(*panel);
    panel.reset();
}

// The stored action is replaced even when the new toast has no Undo button, so a plain notice also
// ends the earlier offer to undo.
void TidyUI::toast(const std::string& text, bool undo, std::function<void()> onUndo) {
    toastUndoAction_ = std::move(onUndo);
    // The old timer hides whatever panel the slot holds when it fires, so left running it would
    // cut the new toast short.
    if (toastTimer_) main_.cancel(*toastTimer_);
    toastTimer_.reset();
    hide(toastPanel_);

    // On a 1440 by 900 screen at the origin a toast with Undo sits at x = 720 - 165 = 555 and y =
    // 900 - 120 - 52 = 728. Its text ends at 228, just before the button at 234.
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

// The action is moved out before it runs, so it runs at most once and may itself show a toast that
// stores a new one. The timer is left alone: it finds an empty slot, or the next toast cancels it.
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
    // The buttons from the right, the default last; the panel widens for long titles.
    const std::string move = _("Move them"), later = _("Not now"),
                      never = _("Just shake, never tidy");
    const double moveWidth = buttonWidth(move, 110), laterWidth = buttonWidth(later, 90),
                 neverWidth = buttonWidth(never, 180);
    // The terms are the margins, gaps and three buttons in a row. At their least widths they sum
    // to 446, so 520 holds; longer titles push the panel wider.
    const double w = std::max(520.0, 20 + neverWidth + 16 + laterWidth + 6 + moveWidth + 24);
    const double moveX = w - 24 - moveWidth, laterX = moveX - 6 - laterWidth;
    // Sentences too long for one line wrap, and the panel grows to hold them.
    const std::string reason = tidy_texts::questionReason(days),
                      promise = tidy_texts::questionPromise(), once = tidy_texts::askedOnce();
    // The line counts depend on the final panel width, less a margin of 24 on each side, so the
    // buttons must be sized first.
    const int reasonLines = linesFor(reason, 12, w - 48),
              promiseLines = linesFor(promise, 12, w - 48), onceLines = linesFor(once, 11, w - 48);
    // Only the lines after the first count here, because the base height of 196 already has room
    // for one line of each sentence.
    const double below = 16.0 * (reasonLines - 1) + 16.0 * (promiseLines - 1);
    // With 8 names and no wrapping this is 196 + 6 * 18 + 18 = 322.
    const double h =
        196 + 18.0 * double(shown) + (more > 0 ? 18 : 0) + below + 14.0 * (onceLines - 1);
    const Rect s = screen();
    PanelLayout layout{.style = PanelStyle::dialog,
                       .frame = {s.x + s.width / 2 - w / 2, s.y + s.height / 2 - h / 2 - 40, w, h},
                       .activatesApp = false,
                       .labels = {},
                       .buttons = {}};
    auto& labels = layout.labels;
    const std::size_t count = names.size();
    labels.push_back(label({24, 26, w - 48, 24}, tidy_texts::question(int(count)), 17,
                           FontWeight::semibold, TextColor::label));
    labels.push_back(label({24, 60, w - 48, 16.0 * reasonLines}, reason, 12, FontWeight::regular,
                           TextColor::secondaryLabel, reasonLines > 1));
    labels.push_back(label({24, 78 + 16.0 * (reasonLines - 1), w - 48, 16.0 * promiseLines},
                           promise, 12, FontWeight::regular, TextColor::secondaryLabel,
                           promiseLines > 1));
    double y = 108 + below;
    for (std::size_t i = 0; i < shown; ++i, y += 18)
        labels.push_back(label({30, y, w - 60, 16}, "•  " + shownName(names[i]), 12.5,
                               FontWeight::regular, TextColor::label));
    if (more > 0)
        labels.push_back(label({30, y, w - 60, 16}, tidy_texts::andMore(int(more)), 12,
                               FontWeight::regular, TextColor::tertiaryLabel));
    // Placed from the bottom edge: extra lines grow upwards, so the text always ends at h - 58, 12
    // points above the buttons.
    labels.push_back(label({24, h - 72 - 14.0 * (onceLines - 1), w - 48, 14.0 * onceLines}, once,
                           11, FontWeight::regular, TextColor::tertiaryLabel, onceLines > 1));
    layout.buttons = {
        {{moveX, h - 46, moveWidth, 32}, move, ButtonKey::returnKey, "", [this] { tidyYes(); }},
        {{laterX, h - 46, laterWidth, 32}, later, ButtonKey::escape, "", [this] { tidyNo(); }},
        {{20, h - 46, neverWidth, 32}, never, ButtonKey::none, "", [this] { tidyNever(); }},
    };
    confirmPanel_ = panels_.show(std::move(layout));
}

// The callback leaves its member before the call, so a question it opens in turn keeps its own
// callback.
void TidyUI::answer(TidyAnswer a) {
    hide(confirmPanel_);
    auto done = std::exchange(confirmDone_, nullptr);
    if (done) done(a);
}

void TidyUI::showWelcome(bool first, const std::function<PermissionStatus()>& status,
                         std::function<void()> done) {
    hide(welcomePanel_);
    // On the first run the status is not asked for; the defaults, with everything in order and no
    // Xwayland, then choose the shorter layout.
    const PermissionStatus st = !first && status ? status() : PermissionStatus{};
    // From the menu the panel also tells how the monitors share the globe, and what a GNOME
    // Wayland session leaves to GNOME.
    const double monitorsHeight = first ? 0 : 64, gnomeHeight = st.throughXwayland ? 112 : 0;
    // From the menu with hot keys the height is 390 + 64 = 454. Missing hot keys add 26, the
    // height of one more status row, and Xwayland adds 112.
    const double h = (first ? 350 : st.hotKeys ? 390 : 416) + monitorsHeight + gnomeHeight;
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
    // From here y runs down the panel, and each optional paragraph moves it by the same height
    // that was added to h. Changing one without the other makes the text collide with the button
    // or leaves a hole.
    double y = 222;
    if (!first) {
        labels.push_back(label({28, y, 464, monitorsHeight - 6},
                               _("Each monitor has its own globe: a double-click shakes the one it "
                                 "lands on, and Nivora's questions show on the monitor of the "
                                 "pointer."),
                               13, FontWeight::regular, TextColor::label, true));
        y += monitorsHeight;
    }
    if (st.throughXwayland) {
        labels.push_back(label(
            {28, y, 464, gnomeHeight - 6},
            _("On GNOME's Wayland session Nivora runs through Xwayland. Its hot keys work there "
              "as GNOME keyboard shortcuts: \"Set up keyboard shortcuts\" in the tray menu adds "
              "them, and takes them away again. The ❄️ shows in the top bar only with the "
              "AppIndicator extension; without it, opening Nivora again shows its preferences."),
            13, FontWeight::regular, TextColor::label, true));
        y += gnomeHeight;
    }
    labels.push_back(label({28, y, 464, 50},
                           _("There is nothing to allow. Nivora draws the desktop icons itself "
                             "and reads only the names and dates of the files in your Desktop "
                             "folder. Nothing leaves this computer."),
                           12.5, FontWeight::regular, TextColor::secondaryLabel, true));
    if (!first) {
        // The hot key row appears only when the keys are missing, which is why its mark is fixed
        // to the warning.
        const struct {
            bool shown, good;
            const char* text;
        } lines[] = {
            {true, st.icons,
             st.icons ? _("Desktop icons: drawn by Nivora")
                      : _("Desktop icons: off (the tray menu turns them on)")},
            {true, st.desktop,
             st.desktop ? _("Desktop folder: read") : _("Desktop folder can't be read")},
            {!st.hotKeys, false, _("Hot keys: set in the compositor (see \"man nivora\")")}};
        y += 66;
        for (const auto& line : lines) {
            if (!line.shown) continue;
            labels.push_back(
                label({28, y, 464, 18}, std::string(line.good ? "✓  " : "⚠︎  ") + line.text, 13,
                      FontWeight::regular, line.good ? TextColor::label : TextColor::orange));
            y += 26;
        }
    }
    layout.buttons.push_back({{386, h - 48, 110, 32},
                              first ? _("Continue") : _("Close"),
                              ButtonKey::returnKey,
                              "",
                              [this] { welcomeClose(); }});
    // A welcome shown over an open one replaces its callback without calling it.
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
    // The list is read, extended and set as a whole, so names kept out earlier stay. The toast
    // counts the selection, including names that were already on the list.
    auto pins = engine_->pinned();
    pins.insert(accepted.begin(), accepted.end());
    engine_->setPinned(pins);
    toast(tidy_texts::willStay(int(accepted.size())), false);
}

// The notice appears even when the list was already empty.
void TidyUI::unpinAll() {
    engine_->setPinned({});
    toast(tidy_texts::nothingKeptOut(), false);
}

}  // namespace nivora
