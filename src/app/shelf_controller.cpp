/*
 * Keeps the desktop's shelves and the views for editing them in step with the stored list. store_
 * holds the one list: commands and edit hooks change it, then commit() saves it and sync() hands
 * it to the wallpaper windows and redraws the edit views. Edit views exist only during editing,
 * one for each screen, and reach the shelves and icons through hooks rather than copies of their
 * own. load() comes before any change, as it replaces store_ as a whole.
 */
#include "app/shelf_controller.hpp"

#include <algorithm>

#include "base/translation.hpp"
#include "shelf/shelf_geometry.hpp"

namespace nivora {
namespace {

// Keeps the order of the screens, which beginEdit() relies on when it pairs them by index.
std::vector<Rect> frames(const std::vector<Screen>& screens) {
    std::vector<Rect> frames;
    for (const Screen& screen : screens) frames.push_back(screen.frame);
    return frames;
}

// The pointer leads into the vector, so it holds only until shelves are added or removed; null
// means no such id.
Shelf* withId(std::vector<Shelf>& shelves, const std::string& id) {
    auto found =
        std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& s) { return s.id == id; });
    return found == shelves.end() ? nullptr : &*found;
}

}  // namespace

ShelfController::ShelfController(Platform& platform, IconModel& icons,
                                 WallpaperController& wallpaper, MenuController& menu)
    : platform_(platform), icons_(icons), wallpaper_(wallpaper), menu_(menu) {
    wallpaper_.observe(*this);
    Commands& commands = menu_.commands();
    commands.add("make-shelf", [this] { makeShelf(); });
    commands.add("edit-shelves", [this] { toggleEdit(); });
    commands.add("remove-shelves", [this] { removeAll(); });
}

void ShelfController::load() {
    // Without a support folder there is no file to read, and store_ stays as it was constructed.
    if (platform_.paths.support.empty()) return;
    store_ =
        ShelfStore(platform_.paths.support / "shelves.json", mainOrigin(platform_.screens.list()));
    if (!store_.problem().empty())
        alert({_("Your shelves could not be read"), store_.problem(), std::nullopt, {_("OK")}});
}

// The action belongs to the first button, and an empty one makes the alert a plain message.
// Without panels the action does not run, so nothing is removed unasked.
void ShelfController::alert(AlertLayout alert, std::function<void()> action) {
    if (!platform_.panels) return;
    platform_.panels->alert(std::move(alert),
                            guard_.wrap([action = std::move(action)](AlertAnswer answer) {
                                if (answer.button == 0 && action) action();
                            }));
}

void ShelfController::makeShelf() {
    // Posted to the main loop, so the selection is read after the command has returned.
    platform_.main.post(guard_.wrap([this] { makeShelfFromSelection(); }));
}

void ShelfController::makeShelfFromSelection() {
    std::vector<Point> centres;
    for (const DesktopIcon& icon : icons_.icons())
        if (icon.selected) centres.push_back(icon.centre());
    // No shelf comes back when the selection gives nothing to build one around, and the user is
    // told how to select icons.
    auto shelf = shelfAround(centres, icons_.iconSize(), newShelfId(), store_.nextName());
    if (!shelf)
        return alert({_("Select some icons first"),
                      _("Click the desktop icons you want on one shelf (hold Shift or Ctrl to "
                        "pick several), then choose “Make shelf from selected icons” again."),
                      std::nullopt,
                      {_("OK")}});
    store_.shelves.push_back(std::move(*shelf));
    commit();
}

void ShelfController::removeAll() {
    alert({_("Remove all shelves?"),
           _("Your icons stay exactly where they are. Only the shelves are removed."),
           std::nullopt,
           {_("Remove"), _("Cancel")}},
          [this] {
              // Runs only after Remove is pressed; commit() then saves the empty list and clears
              // the shelves from the windows.
              store_.shelves.clear();
              commit();
          });
}

void ShelfController::commit() {
    // Saved before the windows are touched, so the file already holds what they are about to show.
    store_.save();
    sync();
}

void ShelfController::sync() {
    // The origin is taken anew each time, since the screens may have been rearranged since the
    // last call.
    store_.setOrigin(mainOrigin(platform_.screens.list()));
    // A window gets only the shelves that screenShelves() picks for the frame of its screen.
    for (auto& window : wallpaper_.windows())
        window->setShelves(screenShelves(store_.shelves, window->screen().frame));
    for (auto& view : editViews_) view->redraw();
}

void ShelfController::toggleEdit() {
    if (editing())
        endEdit();
    else
        beginEdit();
}

void ShelfController::beginEdit() {
    if (editing() || !platform_.shelfEditor) return;
    const auto screens = platform_.screens.list();
    const auto all = frames(screens);
    // A view gets the frame of its own screen and those of all screens, so it can place itself
    // among them.
    for (std::size_t i = 0; i < screens.size(); ++i)
        editViews_.push_back(std::make_unique<ShelfEditView>(
            platform_.shelfEditor->create(screens[i]), all[i], all, editHooks()));
    // Drawing waits until all the views exist.
    for (auto& view : editViews_) view->redraw();
    // With no screens the list is empty, and there is no front view to take the focus.
    if (editing()) editViews_.front()->focus();
    menu_.rebuild();
}

void ShelfController::endEdit() {
    // Destroys the views, so this must not run from inside one of their own handlers; the endEdit
    // hook therefore posts it.
    editViews_.clear();
    menu_.rebuild();
    sync();
}

// The first two hooks return references to the live lists, so a view that redraws sees the latest
// commit.
ShelfEditHooks ShelfController::editHooks() {
    return {
        .shelves = [this]() -> const std::vector<Shelf>& { return store_.shelves; },
        .icons = [this]() -> const std::vector<DesktopIcon>& { return icons_.icons(); },
        .commitShelf = [this](const Shelf& shelf) { commitShelf(shelf); },
        .commitMove =
            [this](const Shelf& shelf, double dx, double dy, const std::vector<IconMove>& members) {
                commitMove(shelf, dx, dy, members);
            },
        .deleteShelf = [this](const std::string& id) { deleteShelf(id); },
        .renameShelf = [this](const std::string& id,
                              const std::string& typed) { renameShelf(id, typed); },
        // Later: the key that ends editing is still being handled by a window about to go.
        .endEdit = [this] { platform_.main.post(guard_.wrap([this] { endEdit(); })); },
    };
}

void ShelfController::commitShelf(const Shelf& shelf) {
    Shelf* stored = withId(store_.shelves, shelf.id);
    // A shelf that has gone from the list in the meantime is not brought back by a late edit.
    if (!stored) return;
    *stored = shelf;
    commit();
}

void ShelfController::commitMove(const Shelf& shelf, double dx, double dy,
                                 const std::vector<IconMove>& members) {
    // The shelf is stored at its new place first, then its icons follow by the same offset: a
    // centre at (100, 40) moved by dx 20 and dy -10 goes to (120, 30).
    commitShelf(shelf);
    std::vector<IconMove> targets;
    for (const IconMove& m : members)
        targets.push_back({m.name, {m.centre.x + dx, m.centre.y + dy}});
    icons_.move(targets);
}

void ShelfController::deleteShelf(const std::string& id) {
    std::erase_if(store_.shelves, [&](const Shelf& s) { return s.id == id; });
    commit();
}

void ShelfController::renameShelf(const std::string& id, const std::string& typed) {
    Shelf* stored = withId(store_.shelves, id);
    if (!stored) return;
    // The typed text goes through shelfName() first, so what is stored may differ from what was
    // typed.
    stored->name = shelfName(typed);
    commit();
}

}  // namespace nivora
