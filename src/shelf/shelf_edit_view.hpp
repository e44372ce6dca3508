#pragma once
// One screen's part of shelf editing: which shelf a press takes (the one drawn on top), what a
// drag does to it (move, or resize by the dot), and what is stored when the button comes up.
// Only the mouse-up changes anything; during a drag a working copy is drawn.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/life_guard.hpp"
#include "base/translation.hpp"
#include "desktop/icon_model.hpp"
#include "platform/shelf_editor.hpp"
#include "shelf/shelf.hpp"

namespace nivora {

// What the view asks of the application that owns the shelves.
struct ShelfEditHooks {
    std::function<const std::vector<Shelf>&()> shelves;
    std::function<const std::vector<DesktopIcon>&()> icons;
    std::function<void(const Shelf&)> commitShelf;
    // The icons on the shelf as the drag began, with their centres then.
    std::function<void(const Shelf&, double dx, double dy, const std::vector<IconMove>& members)>
        commitMove;
    std::function<void(const std::string& id)> deleteShelf;
    std::function<void(const std::string& id, const std::string& typed)> renameShelf;
    std::function<void()> endEdit;
};

// Looked up in the user's language where it is shown.
inline constexpr const char* kEditBanner =
    N_("Editing shelves:  drag to move (icons follow)  ·  drag the dot to resize  ·  double-click "
       "to rename  ·  Delete removes  ·  Esc to finish");

class ShelfEditView {
  public:
    enum class Mode { none, move, resize };

    // frame: the window's screen; screens: every screen's frame, so that no shelf is dropped
    // where no screen shows it.
    ShelfEditView(std::unique_ptr<ShelfEditWindow> window, Rect frame, std::vector<Rect> screens,
                  ShelfEditHooks hooks);

    void redraw();
    void focus() { window_->focus(); }

    EditPicture picture() const;
    const std::optional<std::string>& selected() const { return selected_; }
    Mode mode() const { return mode_; }

  private:
    void input(const EditInput& event);
    void press(Point p, int clicks);
    void drag(Point p);
    void release();
    void key(EditKey key);
    // In window points.
    Rect rectFor(const Shelf& shelf) const;

    std::unique_ptr<ShelfEditWindow> window_;
    Rect frame_;  // global: where window points start
    std::vector<Rect> screens_;
    ShelfEditHooks hooks_;

    std::optional<std::string> selected_;
    Mode mode_ = Mode::none;
    Point downPoint_;
    std::optional<Shelf> startShelf_, dragged_;
    std::vector<IconMove> members_;
    LifeGuard guard_;
};

}  // namespace nivora
