#pragma once
// The tidy's panels (the toast, the one-time question, the welcome) and the kept-out list.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/geometry.hpp"
#include "platform/panels.hpp"
#include "platform/paths.hpp"
#include "platform/scheduler.hpp"
#include "platform/screens.hpp"
#include "tidy/pack_engine.hpp"

namespace nivora {

enum class TidyAnswer { move, notNow, never };

struct PermissionStatus {
    bool icons = true;    // the desktop icon layer is on
    bool desktop = true;  // the Desktop folder can be read
    bool hotKeys = true;  // the program has its hot keys (none on Wayland)
    // A GNOME Wayland session reached through Xwayland: the hot keys and the tray need GNOME.
    bool throughXwayland = false;
};

class TidyUI {
  public:
    struct Hooks {
        std::function<std::vector<std::string>()> selectedNames;  // of the desktop's icons
        // The panels show on the screen holding the pointer; without it, on the main screen.
        std::function<std::optional<Point>()> pointer;
    };

    TidyUI(Panels& panels, Scheduler& main, Screens& screens, const Paths& paths, Hooks hooks);
    ~TidyUI();
    TidyUI(const TidyUI&) = delete;
    TidyUI& operator=(const TidyUI&) = delete;

    // The holder of the kept-out list.
    PackEngine& engine() { return *engine_; }

    void toast(const std::string& text, bool undo, std::function<void()> onUndo = {});
    // A newer question drops an unanswered one without calling it.
    void confirmTidy(const std::vector<std::string>& names, int days,
                     std::function<void(TidyAnswer)> done);
    void showWelcome(bool first, const std::function<PermissionStatus()>& status,
                     std::function<void()> done);

    void pinSelection();
    void unpinAll();

    // Button actions.
    void toastUndo();
    void tidyYes() { answer(TidyAnswer::move); }
    void tidyNo() { answer(TidyAnswer::notNow); }
    void tidyNever() { answer(TidyAnswer::never); }
    void welcomeClose();

  private:
    Rect screen() const;
    void answer(TidyAnswer a);
    void hide(std::optional<PanelId>& panel);

    Panels& panels_;
    Scheduler& main_;
    Screens& screens_;
    Hooks hooks_;
    std::unique_ptr<PackEngine> engine_;
    std::optional<PanelId> toastPanel_;
    std::optional<TimerId> toastTimer_;
    std::function<void()> toastUndoAction_;
    std::optional<PanelId> confirmPanel_;
    std::function<void(TidyAnswer)> confirmDone_;
    std::optional<PanelId> welcomePanel_;
    std::function<void()> welcomeDone_;
};

}  // namespace nivora
