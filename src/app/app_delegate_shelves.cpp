// Shelves: made around the selected icons, edited over every screen, removed all at once, and
// handed to every wallpaper page in that screen's coordinates after each change.
#include <algorithm>

#include "app/app_delegate.hpp"
#include "shelf/shelf_geometry.hpp"

namespace nivora {
namespace {

std::vector<Rect> frames(const std::vector<Screen>& screens) {
    std::vector<Rect> frames;
    for (const Screen& screen : screens) frames.push_back(screen.frame);
    return frames;
}

// The pointer leads into the vector itself, so writing through it changes the stored shelf; adding
// or erasing shelves can make it invalid. Null when no shelf has the id.
Shelf* withId(std::vector<Shelf>& shelves, const std::string& id) {
    auto found =
        std::find_if(shelves.begin(), shelves.end(), [&](const Shelf& s) { return s.id == id; });
    return found == shelves.end() ? nullptr : &*found;
}

}  // namespace

void AppDelegate::addShelfCommands() {
    using Parameter = const std::optional<Value>&;
    commands_.add("make-shelf", ParameterType::none, [this](Parameter) { makeShelfAction(); });
    commands_.add("edit-shelves", ParameterType::none, [this](Parameter) { toggleEdit(); });
    commands_.add("remove-shelves", ParameterType::none, [this](Parameter) { removeAllShelves(); });
}

// Once the legacy data has moved in, which may bring a shelves file of its own.
void AppDelegate::loadShelves() {
    if (platform_.paths.support.empty()) return;
    store_ =
        ShelfStore(platform_.paths.support / "shelves.json", mainOrigin(platform_.screens.list()));
    if (!store_.problem().empty())
        showShelfAlert({"Your shelves could not be read", store_.problem(), std::nullopt, {"OK"}});
}

// The first button runs action; the others only close the alert.
void AppDelegate::showShelfAlert(AlertLayout alert, std::function<void()> action) {
    // Without panels the action is dropped along with the alert, so removeAllShelves then removes
    // nothing.
    if (!platform_.panels) return;
    platform_.panels->alert(std::move(alert),
                            guard_.wrap([action = std::move(action)](AlertAnswer answer) {
                                if (answer.button == 0 && action) action();
                            }));
}

// The action may come over the bus ahead of the pointer's last events, which settle the
// selection: it is read on the loop's next turn.
void AppDelegate::makeShelfAction() {
    platform_.main.post(guard_.wrap([this] { makeShelfFromSelection(); }));
}

void AppDelegate::makeShelfFromSelection() {
    std::vector<Point> centres;
    for (const DesktopIcon& icon : icons_.icons())
        if (icon.selected) centres.push_back(icon.centre());
    // An empty result means no shelf could be made of these centres; the alert is shown and
    // nothing is added or saved.
    auto shelf = shelfAround(centres, icons_.iconSize(), newShelfId(), store_.nextName());
    if (!shelf)
        return showShelfAlert({"Select some icons first",
                               "Click the desktop icons you want on one shelf (hold Shift or "
                               "Ctrl to pick several), then choose “Make shelf from selected "
                               "icons” again.",
                               std::nullopt,
                               {"OK"}});
    // Changes to shelves follow one order: alter the store, save it, then syncShelves, so that the
    // windows draw what was stored.
    store_.shelves.push_back(std::move(*shelf));
    store_.save();
    syncShelves();
}

void AppDelegate::removeAllShelves() {
    // Button 0 is the one that acts, so "Remove" has to stay first in the list.
    showShelfAlert({"Remove all shelves?",
                    "Your icons stay exactly where they are. Only the shelves are removed.",
                    std::nullopt,
                    {"Remove", "Cancel"}},
                   [this] {
                       store_.shelves.clear();
                       store_.save();
                       syncShelves();
                   });
}

// Windows are handed shelves converted for their own screen frame, while edit views read the store
// through their hooks and need only a redraw. The origin is set anew first, since the main screen
// may have moved since loading.
void AppDelegate::syncShelves() {
    store_.setOrigin(mainOrigin(platform_.screens.list()));
    for (auto& window : windows_)
        window->setShelves(screenShelves(store_.shelves, window->screen().frame));
    for (auto& view : editViews_) view->redraw();
}

void AppDelegate::toggleEdit() {
    if (editing())
        endEdit();
    else
        beginEdit();
}

void AppDelegate::beginEdit() {
    // A second call would add another set of views over the first.
    if (editing() || !platform_.shelfEditor) return;
    const auto screens = platform_.screens.list();
    // frames keeps the order of screens, so all[i] is the frame of screens[i]; each view also gets
    // the whole list.
    const auto all = frames(screens);
    for (std::size_t i = 0; i < screens.size(); ++i)
        editViews_.push_back(std::make_unique<ShelfEditView>(
            platform_.shelfEditor->create(screens[i]), all[i], all, shelfEditHooks()));
    for (auto& view : editViews_) view->redraw();
    // With no screens there are no views, and front() on an empty vector is undefined.
    if (editing()) editViews_.front()->focus();
    rebuildMenu();
}

void AppDelegate::endEdit() {
    // Destroys the views, so this must not run inside a call from one of them; the endEdit hook
    // posts it to the loop instead. The sync below then finds no edit views to redraw.
    editViews_.clear();
    rebuildMenu();
    syncShelves();
}

ShelfEditHooks AppDelegate::shelfEditHooks() {
    // The written return types matter: left to deduction, the first two lambdas would return
    // copies of the lists instead of references to the live ones.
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

void AppDelegate::commitShelf(const Shelf& shelf) {
    Shelf* stored = withId(store_.shelves, shelf.id);
    // An unknown id, such as that of a shelf deleted meanwhile, changes and saves nothing.
    if (!stored) return;
    *stored = shelf;
    store_.save();
    syncShelves();
}

void AppDelegate::commitMove(const Shelf& shelf, double dx, double dy,
                             const std::vector<IconMove>& members) {
    // The shelf is stored as given, so it has to arrive already moved; dx and dy are applied to
    // the icons alone. A member centred at (100, 40) with dx 25 and dy -10 goes to (125, 30).
    commitShelf(shelf);
    std::vector<IconMove> targets;
    for (const IconMove& m : members)
        targets.push_back({m.name, {m.centre.x + dx, m.centre.y + dy}});
    icons_.move(targets);
}

void AppDelegate::deleteShelf(const std::string& id) {
    std::erase_if(store_.shelves, [&](const Shelf& s) { return s.id == id; });
    store_.save();
    syncShelves();
}

void AppDelegate::renameShelf(const std::string& id, const std::string& typed) {
    Shelf* stored = withId(store_.shelves, id);
    if (!stored) return;
    stored->name = shelfName(typed);
    store_.save();
    syncShelves();
}

}  // namespace nivora
