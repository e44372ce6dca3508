#include "shelf/shelf_edit_view.hpp"

#include <cmath>

#include "shelf/shelf_geometry.hpp"

namespace nivora {

ShelfEditView::ShelfEditView(std::unique_ptr<ShelfEditWindow> window, DeskRect frame,
                             std::vector<DeskRect> screens, ShelfEditHooks hooks)
    : window_(std::move(window)),
      frame_(frame),
      screens_(std::move(screens)),
      hooks_(std::move(hooks)) {
    window_->onInput(guard_.wrap([this](const EditInput& event) { input(event); }));
}

DeskRect ShelfEditView::rectFor(const Shelf& s) const {
    return {s.x - frame_.x, s.y - frame_.y, s.w, s.h};
}

EditPicture ShelfEditView::picture() const {
    EditPicture picture{{}, kEditBanner};
    const DeskRect bounds{0, 0, frame_.width, frame_.height};
    for (const Shelf& stored : hooks_.shelves()) {
        const Shelf& s = dragged_ && dragged_->id == stored.id ? *dragged_ : stored;
        const DeskRect r = rectFor(s);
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
        const DeskRect r = rectFor(*s);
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
    const double dx = p.x - downPoint_.x, dy = p.y - downPoint_.y;
    Shelf copy = *dragged_;
    if (mode_ == Mode::resize) {
        copy.w = std::max(startShelf_->w + dx, kMinShelfWidth);
        copy.h = std::max(startShelf_->h + dy, kMinShelfHeight);
    } else if (mode_ == Mode::move) {
        copy.x = startShelf_->x + dx;
        copy.y = startShelf_->y + dy;
    }
    dragged_ = copy;
    redraw();
}

void ShelfEditView::release() {
    if (startShelf_ && dragged_) {
        const Shelf start = *startShelf_, end = *dragged_;
        if (mode_ == Mode::resize && std::abs(end.w - start.w) + std::abs(end.h - start.h) > 2)
            hooks_.commitShelf(end);
        const double dx = end.x - start.x, dy = end.y - start.y;
        // A shelf let go where no screen shows it could never be reached again: it goes back.
        if (mode_ == Mode::move && std::abs(dx) + std::abs(dy) > 2 &&
            onSomeScreen(end.rect(), screens_))
            hooks_.commitMove(end, dx, dy, members_);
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
    const std::string id = *std::exchange(selected_, std::nullopt);
    hooks_.deleteShelf(id);
    redraw();
}

}  // namespace nivora
