/*
 * Turns one window's mouse and key events into edits of shelves that the owner keeps and this
 * class reaches through hooks_. A press fixes the starting shelf, the mode and the member icons;
 * each drag rebuilds a working copy from that start; the release hands the copy to a commit hook
 * or drops it. Shelves stay in global coordinates, and rectFor shifts them to window points for
 * drawing and hit tests.
 */
#include "shelf/shelf_edit_view.hpp"

#include <cmath>

#include "shelf/shelf_geometry.hpp"

namespace nivora {

ShelfEditView::ShelfEditView(std::unique_ptr<ShelfEditWindow> window, Rect frame,
                             std::vector<Rect> screens, ShelfEditHooks hooks)
    : window_(std::move(window)),
      frame_(frame),
      screens_(std::move(screens)),
      hooks_(std::move(hooks)) {
    // The handler captures this, so it goes through guard_, which is declared last and therefore
    // destroyed before the other members.
    window_->onInput(guard_.wrap([this](const EditInput& event) { input(event); }));
}

Rect ShelfEditView::rectFor(const Shelf& s) const {
    return s.frame.relativeTo(frame_.origin());
}

EditPicture ShelfEditView::picture() const {
    EditPicture picture{{}, _(kEditBanner)};
    const Rect bounds{0, 0, frame_.width, frame_.height};
    for (const Shelf& stored : hooks_.shelves()) {
        // The working copy takes the stored shelf's place in the list, so a dragged shelf keeps
        // its drawing order.
        const Shelf& s = dragged_ && dragged_->id == stored.id ? *dragged_ : stored;
        const Rect r = rectFor(s);
        if (!r.intersects(bounds)) continue;
        picture.shelves.push_back({r, s.name, selected_ == s.id});
    }
    return picture;
}

void ShelfEditView::redraw() {
    window_->show(picture());
}

void ShelfEditView::input(const EditInput& event) {
    switch (event.kind) {
        case EditInput::Kind::press:
            return press(event.at, event.clicks);
        case EditInput::Kind::drag:
            return drag(event.at);
        case EditInput::Kind::release:
            return release();
        case EditInput::Kind::key:
            return key(event.key);
    }
}

void ShelfEditView::press(Point p, int clicks) {
    downPoint_ = p;
    mode_ = Mode::none;
    dragged_.reset();
    members_.clear();
    const std::vector<Shelf>& shelves = hooks_.shelves();
    // The shelf drawn on top is taken first.
    const Shelf* hit = nullptr;
    for (auto s = shelves.rbegin(); s != shelves.rend() && !hit; ++s) {
        const Rect r = rectFor(*s);
        // The dot lies within the shelf unless a side is under 22 points; then it sticks out at
        // the left or top and still has to be hit.
        if (handleRect(r).contains(p) || r.contains(p)) hit = &*s;
    }
    if (!hit) {
        selected_.reset();
        return redraw();
    }
    const Shelf s = *hit;
    selected_ = s.id;
    startShelf_ = s;
    dragged_ = s;
    mode_ = handleRect(rectFor(s)).contains(p) ? Mode::resize : Mode::move;
    // The second press of a double-click asks for a name and leaves no working copy, so the drag
    // and release that follow change nothing.
    if (clicks == 2) {
        mode_ = Mode::none;
        dragged_.reset();
        redraw();
        window_->askName(rectFor(s), s.name, guard_.wrap([this, id = s.id](const std::string& t) {
            hooks_.renameShelf(id, t);
        }));
        return;
    }
    members_ = membersOf(s, hooks_.icons());
    redraw();
}

void ShelfEditView::drag(Point p) {
    if (!startShelf_ || !dragged_) return;
    // Measured from the press, not from the last event, so a drag held back by the minimum size
    // picks up again exactly under the pointer. A 150-wide shelf pulled 60 left stops at 110, not
    // 90.
    const double dx = p.x - downPoint_.x, dy = p.y - downPoint_.y;
    Shelf copy = *dragged_;
    if (mode_ == Mode::resize) {
        copy.frame.width = std::max(startShelf_->frame.width + dx, kMinShelfWidth);
        copy.frame.height = std::max(startShelf_->frame.height + dy, kMinShelfHeight);
    } else if (mode_ == Mode::move) {
        copy.frame.x = startShelf_->frame.x + dx;
        copy.frame.y = startShelf_->frame.y + dy;
    }
    dragged_ = copy;
    redraw();
}

void ShelfEditView::release() {
    if (startShelf_ && dragged_) {
        const Rect start = startShelf_->frame, end = dragged_->frame;
        // Both changes are added up: 1 and 1 make 2 and count as a still hand, 2 and 1 are stored.
        if (mode_ == Mode::resize &&
            std::abs(end.width - start.width) + std::abs(end.height - start.height) > 2)
            hooks_.commitShelf(*dragged_);
        const double dx = end.x - start.x, dy = end.y - start.y;
        // A shelf let go where no screen shows it could never be reached again: it goes back.
        if (mode_ == Mode::move && std::abs(dx) + std::abs(dy) > 2 && onSomeScreen(end, screens_))
            hooks_.commitMove(*dragged_, dx, dy, members_);
    }
    mode_ = Mode::none;
    dragged_.reset();
    startShelf_.reset();
    members_.clear();
    redraw();
}

void ShelfEditView::key(EditKey key) {
    if (key == EditKey::escape) return hooks_.endEdit();
    if (key != EditKey::remove || !selected_) return;
    // The id is taken out before the hook runs, so nothing stays selected under the id of a
    // deleted shelf.
    const std::string id = *std::exchange(selected_, std::nullopt);
    hooks_.deleteShelf(id);
    redraw();
}

}  // namespace nivora
