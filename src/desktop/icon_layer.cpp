/*
 * Runs the desktop's icons: lists the folder, follows its changes, draws a window per screen and
 * turns mouse, keyboard and drops into selections, moves and file operations. Folder changes reach
 * refresh or heard, which update arrangement_ and end in entriesChanged; input works on the same
 * icon list and ends in changed, which publishes the icons, schedules a save and draws. press_
 * lives from button down to release and is what draw reads to show a drag or a band. Names rather
 * than indices are kept across relistings, since a new listing may renumber the icons. File work
 * goes through ports_, and failures come back as alerts.
 */
#include "desktop/icon_layer.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "base/log.hpp"
#include "base/translation.hpp"
#include "desktop/drop_rules.hpp"
#include "desktop/launcher_trust.hpp"
#include "desktop/transfer_plan.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

const Log log{"desktop"};

constexpr double kDragStart = 4;           // points the pointer moves before a press drags
constexpr double kRetryWatch = 2;          // seconds between looks for a missing Desktop folder
constexpr double kSaveDelay = 1;           // seconds: a burst of changes makes one write
constexpr std::size_t kToldFailures = 10;  // failures named in one message; the rest counted

// Serves the arrows, Home and End; key sends no other value here, so the default stands for End.
FocusStep stepOf(LayerKey key) {
    switch (key) {
        case LayerKey::up:
            return FocusStep::up;
        case LayerKey::down:
            return FocusStep::down;
        case LayerKey::left:
            return FocusStep::left;
        case LayerKey::right:
            return FocusStep::right;
        case LayerKey::home:
            return FocusStep::first;
        default:
            return FocusStep::last;
    }
}

}  // namespace

IconLayer::IconLayer(Ports ports)
    : ports_(std::move(ports)),
      transfers_(ports_.main, ports_.transfers, ports_.progress),
      placesWrites_(log, "The icon places") {
    ports_.model.setMover(guard_.wrap([this](const std::vector<IconMove>& m) { move(m); }));
    // A stored value of another type is passed over, which leaves the setting as if none were
    // stored.
    if (const auto kept = ports_.defaults.get(kKeepArrangedKey);
        kept && std::holds_alternative<std::string>(*kept))
        keptArranged_ = arrangeOrderOf(std::get<std::string>(*kept));
    if (const auto right = ports_.defaults.get(kRightClickToWindowManagerKey);
        right && std::holds_alternative<bool>(*right))
        rightClickToWindowManager_ = std::get<bool>(*right);
}

// A pending timer means places changed since the last write. They are written now, or up to a
// second of moves would be lost.
IconLayer::~IconLayer() {
    if (!saveTimer_) return;
    ports_.main.cancel(*saveTimer_);
    save();
}

void IconLayer::save() {
    // The origin goes along with the places: rebuild shifts them and replaces it together, so a
    // save pairs them rightly.
    placesWrites_.note(saveIconPlaces(ports_.placesFile, arrangement_.places(), origin_));
}

// The order matters. Places are loaded before the first listing, or the icons would fill free
// cells instead; rebuild sets the work areas before refresh puts icons into them.
void IconLayer::start() {
    origin_ = mainOrigin(ports_.screens.list());
    arrangement_.remember(loadIconPlaces(ports_.placesFile, origin_));
    ports_.screens.onChange(guard_.wrap([this] { rebuild(); }));
    // Full or empty: its picture follows.
    ports_.trash.onChange(guard_.wrap([this] {
        if (trashShown_) draw();
    }));
    rebuild();
    refresh();
}

void IconLayer::showTrash(bool shown) {
    if (shown == trashShown_) return;
    trashShown_ = shown;
    // Before the windows exist the flag is enough: the refresh in start reads it.
    if (!windows_.empty()) refresh();
}

// With no screen listed, windows, areas and icons stay as they are until a screen returns.
void IconLayer::rebuild() {
    const auto screens = ports_.screens.list();
    if (screens.empty()) return;
    const Point origin = mainOrigin(screens);
    // When the main screen's origin moves, the icons move along, and this must come before
    // setAreas judges which places lie inside an area. From origin (0, 0) to (1440, 0), an icon at
    // x 58 goes to 1498.
    arrangement_.shift({origin.x - origin_.x, origin.y - origin_.y});
    origin_ = origin;
    std::vector<Rect> areas;
    // A window covers its screen's frame: one whose frame stays keeps its window, unless
    // compositing came or went, which clear windows are made for.
    const bool reuse = screens.front().composited == composited_;
    composited_ = screens.front().composited;
    // Windows not claimed by a screen below go away with this vector when the function ends.
    auto old = std::move(windows_);
    windows_.clear();
    for (const Screen& screen : screens) {
        // Added before the window is made, so icons can be placed on a screen whose window could
        // not be created.
        areas.push_back(screen.visibleFrame);
        // A window already moved to an earlier screen no longer passes the kept.second test, so
        // two screens with the same frame do not claim one window.
        auto same = std::find_if(old.begin(), old.end(), [&](const auto& kept) {
            return reuse && kept.second && kept.first == screen.frame;
        });
        if (same != old.end()) {
            windows_.push_back(std::move(*same));
            continue;
        }
        auto window = ports_.windows.create(screen);
        if (!window) continue;
        window->onInput(guard_.wrap([this](const LayerInput& event) { input(event); }));
        window->onDrop(guard_.wrap([this](const LayerDrop& event) { drop(event); }));
        windows_.emplace_back(screen.frame, std::move(window));
    }
    arrangement_.setAreas(std::move(areas));
    changed(true);
}

void IconLayer::refresh() {
    // Watched before listing: whatever comes after the listing is then seen.
    watch();
    auto entries = listDesktop(ports_.desktop);
    if (!entries) {
        log.warning(entries.error().text, "listing");
        // Shown empty, places kept: the folder may come back, maybe as another one.
        const bool had = !arrangement_.icons().empty();
        // Cleared directly: an empty list given to setEntries would make the remembered places
        // depart.
        arrangement_.icons().clear();
        // Dropping the watch keeps the retry timer going, since it stops only when it finds one.
        watch_.reset();
        keepLooking();
        ports_.model.setFolder(DesktopFolder::unreadable);
        // Told only when icons vanished, so the repeated tries on a missing folder do not redraw
        // each time.
        if (had) changed(false);
    } else {
        ports_.model.setFolder(DesktopFolder::readable);
        // Put last in the list, which on a fresh listing makes it the icon drawn on top.
        if (trashShown_) entries->push_back({kTrashName, false, EntryKind::trash});
        if (arrangement_.setEntries(*entries)) entriesChanged();
    }
}

// The watch is dropped because watch keeps an existing one, which would go on telling of the old
// folder. Places go by name, so an entry found under the same name in both folders keeps its cell.
void IconLayer::follow(const fs::path& desktop) {
    if (desktop == ports_.desktop) return;
    ports_.desktop = desktop;
    watch_.reset();
    // What was chosen, pressed or trashed there is not here.
    selection_.clear(arrangement_.icons());
    press_.reset();
    focus_.reset();
    trashed_.clear();
    refresh();
}

// Only the named entries are looked at: one file among ten thousand must not list them all.
void IconLayer::heard(const FolderChange& change) {
    if (change.whole) return refresh();
    std::vector<std::string> looked = change.names;
    // Names may come unsorted or repeated, and update needs them sorted and single. present is
    // filled in the same order and so is sorted too.
    std::sort(looked.begin(), looked.end());
    looked.erase(std::unique(looked.begin(), looked.end()), looked.end());
    std::vector<DesktopEntry> present;
    for (const std::string& name : looked) {
        auto entry = entryAt(ports_.desktop, name);
        if (!entry) return refresh();  // the folder itself changed: the listing tells how
        // An empty inner value means the name is gone: it stays in looked but not in present,
        // which makes update drop its icon.
        if (*entry) present.push_back(std::move(**entry));
    }
    if (arrangement_.update(looked, std::move(present))) entriesChanged();
}

void IconLayer::entriesChanged() {
    // While an order is kept, a new or lost entry leads to arranging again instead of leaving a
    // gap or a stray icon.
    if (keptArranged_) return arrange(*keptArranged_, true);
    changed(true);
}

// May be called at each refresh: an existing watch is kept, and a failed one starts the retry
// timer.
void IconLayer::watch() {
    if (!watch_)
        watch_ = ports_.folders.watch(
            ports_.desktop, ports_.main,
            guard_.wrap([this](const FolderChange& change) { heard(change); }));
    if (!watch_) keepLooking();
}

// Nothing to watch: look again until the folder is there.
void IconLayer::keepLooking() {
    // One timer at a time, however often the watch fails.
    if (retry_) return;
    retry_ = ports_.main.every(kRetryWatch, guard_.wrap([this] {
        // Each tick refreshes while there is no watch, and refresh tries to set one. The first
        // tick that finds it in place cancels the timer.
        if (!watch_) return refresh();
        ports_.main.cancel(*retry_);
        retry_.reset();
    }));
}

void IconLayer::publish() {
    std::vector<ShownIcon> icons;
    icons.reserve(arrangement_.icons().size());
    for (const LayerIcon& icon : arrangement_.icons()) {
        // Centres become top left corners: the first cell of an area at (0, 0) has its centre at
        // (58, 52), and its picture is published at (26, 20), 64 wide and high.
        const Point c = icon.centre;
        icons.push_back({icon.entry.name,
                         {c.x - kIconSize / 2, c.y - kIconSize / 2, kIconSize, kIconSize},
                         icon.selected,
                         icon.entry.kind});
    }
    ports_.model.show(ports_.desktop, icons, kIconSize);
}

void IconLayer::changed(bool placesMoved) {
    publish();
    // A running timer is not restarted, so a steady stream of changes cannot put the write off.
    // Changes of selection pass false and cause no write.
    if (placesMoved && !saveTimer_)
        saveTimer_ = ports_.main.after(kSaveDelay, guard_.wrap([this] {
            // Cleared first, so the next change starts a new timer and the destructor does not
            // save again for nothing.
            saveTimer_.reset();
            save();
        }));
    draw();
}

void IconLayer::draw() {
    Point offset;
    std::optional<std::size_t> target;
    // Only a drag shifts the selected icons; the arrangement keeps their old centres until the
    // drop.
    if (press_ && press_->dragging) {
        offset = {press_->to.x - press_->from.x, press_->to.y - press_->from.y};
        target = dropTargetAt(press_->to);
    }
    for (auto& [frame, window] : windows_) {
        LayerPicture picture;
        picture.iconSize = kIconSize;
        // Icons piled on one spot show the one on top only.
        std::set<std::pair<double, double>> taken;
        const auto& icons = arrangement_.icons();
        // Runs from the topmost icon down, so the first to claim a spot in taken is the one seen.
        // Only exactly equal centres count as a pile.
        for (auto it = icons.rbegin(); it != icons.rend(); ++it) {
            Point c = it->centre;
            // Icons being dragged float above the pile they pass over.
            const bool carried = it->selected && (offset.x != 0 || offset.y != 0);
            if (carried) c = {c.x + offset.x, c.y + offset.y};
            // An icon reaching over two screens is drawn in both windows. For a carried icon the
            // second test stops before the insert, so it neither hides others nor is hidden.
            if (!iconBounds(c).intersects(frame) || (!carried && !taken.insert({c.x, c.y}).second))
                continue;
            DrawnIcon drawn = drawnOf(*it);
            // From global to window coordinates: x 1498 on a screen starting at 1440 becomes 58.
            drawn.centre = {c.x - frame.x, c.y - frame.y};
            drawn.focused = it->entry.name == focus_;
            drawn.dropTarget = target && &icons[*target] == &*it;
            picture.icons.push_back(std::move(drawn));
        }
        // Back to the list's order, with the topmost icon last.
        std::reverse(picture.icons.begin(), picture.icons.end());
        if (press_ && press_->band) {
            picture.band = bandRect(press_->from, press_->to).relativeTo(frame.origin());
        }
        window->show(picture);
    }
}

// The trash shows a translated name, while its entry is known by kTrashName; that is why the two
// are kept apart.
DrawnIcon IconLayer::drawnOf(const LayerIcon& icon) const {
    DrawnIcon drawn;
    if (icon.entry.kind == EntryKind::trash) {
        drawn.name = _("Trash");
        drawn.path = kTrashName;  // what the picture is kept by
        drawn.themed = ports_.trash.empty() ? "user-trash" : "user-trash-full";
    } else {
        drawn.name = icon.entry.name;
        drawn.path = ports_.desktop / icon.entry.name;
        drawn.folder = icon.entry.folder;
    }
    drawn.selected = icon.selected;
    return drawn;
}

void IconLayer::input(const LayerInput& event) {
    switch (event.kind) {
        case LayerInput::Kind::press:
            return press(event);
        case LayerInput::Kind::motion:
            return motion(event);
        case LayerInput::Kind::release:
            return release(event);
        case LayerInput::Kind::key:
            return key(event);
        case LayerInput::Kind::menu:
            return openMenu(event);
        case LayerInput::Kind::text: {
            // The names as drawn, so the trash is found by the label the user reads. Their order
            // matches the icons, and the index found can go straight to focusOn.
            std::vector<std::string> names;
            for (const LayerIcon& icon : arrangement_.icons()) names.push_back(drawnOf(icon).name);
            if (auto found = typeAhead_.type(event.text, ports_.main.mediaTime(), names, focused()))
                focusOn(*found, {});
            return;
        }
        case LayerInput::Kind::dragEnded:
            // Taken by another program's window (which moved or copied the files) or given up.
            press_.reset();
            return draw();
    }
}

void IconLayer::press(const LayerInput& event) {
    auto& icons = arrangement_.icons();
    const auto hit = arrangement_.iconAt(event.at);
    if (event.button != 1) {
        // Other buttons on the empty desktop go on to the window manager; on an icon they do
        // nothing here.
        if (!hit) passToWindowManager(event.at);
        return;
    }
    mouse_.tell({true, event.clicks, event.at});
    const Modifiers mods{event.control, event.shift};
    // The press is forgotten before opening, so the release that follows neither drags nor changes
    // the selection.
    if (event.clicks >= 2) {
        press_.reset();
        if (!hit) return;
        selection_.only(icons, *hit);
        changed(false);
        return openSelected();
    }
    selection_.click(icons, hit, mods);
    if (hit) focus_ = icons[*hit].entry.name;
    // Start and current point are the same at first, and neither drag nor band has begun; motion
    // decides which it becomes.
    press_ = Press{event.at, event.at, hit, false, false, mods};
    if (!hit) selection_.beginBand(icons, mods);
    changed(false);
}

void IconLayer::motion(const LayerInput& event) {
    if (!press_) return;
    press_->to = event.at;
    if (!press_->dragging && !press_->band) {
        // Small jitter stays a click: 3 across and 2 down is about 3.6 and too little, 3 and 3 is
        // about 4.2 and starts the drag.
        if (std::hypot(event.at.x - press_->from.x, event.at.y - press_->from.y) < kDragStart)
            return;
        // A press on a selected icon drags, one on the empty desktop opens a band. If the press
        // left its icon unselected, for instance by taking it out of the selection, neither
        // begins.
        if (press_->icon && arrangement_.icons()[*press_->icon].selected) {
            press_->dragging = true;
            carryOut();
        } else if (!press_->icon)
            press_->band = true;
        else
            return;
    }
    // A drag changes no selection or place yet, so drawing is enough. A band changes what is
    // selected, which must be published too.
    if (!press_->band) return draw();
    selection_.band(arrangement_.icons(), bandRect(press_->from, press_->to));
    changed(false);
}

void IconLayer::release(const LayerInput& event) {
    mouse_.tell({false, event.clicks, event.at});
    if (!press_) return;
    Press done = *press_;
    // Cleared before the drop is handled, so the drawing done there shows no drag any more.
    press_.reset();
    done.to = event.at;
    // The keys held at the drop say what it does, as in file managers.
    if (done.dragging) return dropSelection(done.from, done.to, {event.control, event.shift});
    // A click on one of several selected icons, without dragging, keeps only that one.
    if (done.icon && !done.mods.control && !done.mods.shift)
        selection_.only(arrangement_.icons(), *done.icon);
    changed(false);
}

void IconLayer::key(const LayerInput& event) {
    auto& icons = arrangement_.icons();
    switch (event.key) {
        case LayerKey::open:
            return openSelected();
        case LayerKey::remove:
            if (event.shift) return deleteForGood();
            return moveToTrash(selectedPaths());
        case LayerKey::selectAll:
            selection_.selectAll(icons);
            return changed(false);
        case LayerKey::escape:
            selection_.clear(icons);
            typeAhead_.reset();
            return changed(false);
        case LayerKey::rename:
            return beginRename();
        case LayerKey::undo:
            return undoTrash();
        case LayerKey::cut:
            return putOnClipboard(TransferMode::move);
        case LayerKey::copy:
            return putOnClipboard(TransferMode::copy);
        case LayerKey::paste:
            return paste();
        case LayerKey::toggle:
            // Acts like a click with Control held on the focused icon, leaving the rest of the
            // selection to the same rule as the mouse.
            if (const auto at = focused()) selection_.click(icons, *at, {true, false});
            return changed(false);
        case LayerKey::up:
        case LayerKey::down:
        case LayerKey::left:
        case LayerKey::right:
        case LayerKey::home:
        case LayerKey::end: {
            // Built in the icons' order, so the index stepFocus returns is an icon's index.
            std::vector<Point> centres;
            for (const LayerIcon& icon : icons) centres.push_back(icon.centre);
            if (const auto to = stepFocus(centres, focused(), stepOf(event.key)))
                focusOn(*to, {event.control, event.shift});
            return;
        }
        case LayerKey::none:
            return;
    }
}

// The focus is kept as a name and looked up when needed. If its entry has left, there is none, and
// an arrow key starts at the first icon in column order.
std::optional<std::size_t> IconLayer::focused() const {
    return focus_ ? arrangement_.indexOf(*focus_) : std::nullopt;
}

// Shift extends the selection to the icon, Control moves the focus alone, and with neither the
// icon becomes the only one selected.
void IconLayer::focusOn(std::size_t index, Modifiers mods) {
    auto& icons = arrangement_.icons();
    focus_ = icons[index].entry.name;
    if (mods.shift)
        selection_.click(icons, index, {false, true});
    else if (!mods.control)
        selection_.only(icons, index);
    changed(false);
}

// A failure is told and the others go on; the undo covers those that did go.
void IconLayer::moveToTrash(const std::vector<fs::path>& entries) {
    std::vector<fs::path> done;
    for (const fs::path& entry : entries) {
        if (auto result = ports_.files.trash(entry); !result) {
            // TRANSLATORS: %s is a file's name; the system's reason follows on the next line.
            alertFailure(
                printed(_("“%s” could not be moved to the trash."), entry.filename().c_str()),
                result.error());
            continue;
        }
        done.push_back(entry);
    }
    if (done.empty()) return;
    // Trashed entries leave at once rather than when the watcher tells, and can come back.
    refresh();
    // Replaces the former batch, so undo brings back the latest one only.
    trashed_ = done;
    const std::string first = done.front().filename().string();
    const std::string text = done.size() == 1
                                 ? printed(_("“%s” was moved to the trash."), first.c_str())
                                 : counted("%d item was moved to the trash.",
                                           "%d items were moved to the trash.", done.size());
    ports_.files.offerUndo(text, guard_.wrap([this] { undoTrash(); }));
}

void IconLayer::emptyTrash() {
    ports_.files.confirm(_("Empty the trash?"),
                         _("Every item in it is deleted for good and cannot be brought back."),
                         _("Empty Trash"), guard_.wrap([this] {
                             // The emptying reports back later. The redraw is done on failure as
                             // well, since part of the items may be gone and the picture depends
                             // on whether the trash is empty.
                             ports_.trash.emptyAll(guard_.wrap([this](const Expected<>& emptied) {
                                 if (!emptied)
                                     alertFailure(_("The trash could not be emptied."),
                                                  emptied.error());
                                 draw();
                             }));
                         }));
}

void IconLayer::deleteForGood() {
    const auto names = selectedNames(arrangement_.icons());
    if (names.empty()) return;
    const std::string question =
        names.size() == 1
            ? printed(_("Delete \u201C%s\u201D for good?"), names.front().c_str())
            : counted("Delete %d item for good?", "Delete %d items for good?", names.size());
    ports_.files.confirm(question, _("They do not go to the trash and cannot be brought back."),
                         _("Delete"), guard_.wrap([this, names] {
                             // The names were copied when the question was asked, so a selection
                             // changed meanwhile does not alter what is deleted.
                             for (const std::string& name : names) {
                                 if (auto gone = ports_.files.remove(ports_.desktop / name); !gone)
                                     alertFailure(
                                         printed(_("“%s” could not be deleted."), name.c_str()),
                                         gone.error());
                             }
                             refresh();
                         }));
}

void IconLayer::undoTrash() {
    // Emptied at once: the key and the offered undo both lead here, and a second call finds
    // nothing to restore.
    const auto entries = std::exchange(trashed_, {});
    for (const fs::path& entry : entries) {
        if (auto back = ports_.files.restore(entry); !back)
            alertFailure(printed(_("“%s” could not be put back."), entry.filename().c_str()),
                         back.error());
    }
    if (entries.empty()) return;
    // The restored files must be listed before they can be selected. Their places were kept aside
    // when they left, so they return to their cells.
    refresh();
    auto& icons = arrangement_.icons();
    selection_.clear(icons);
    for (const fs::path& entry : entries) {
        // Files dropped on the trash from other folders are restored as well but have no icon
        // here; an icon that happens to share the name must not be selected for them.
        if (entry.parent_path() != ports_.desktop) continue;
        if (const auto index = arrangement_.indexOf(entry.filename().string()))
            icons[*index].selected = true;
    }
    changed(false);
}

// Moves asked for through the model: names without an icon are skipped, and centres are kept
// inside an area but not snapped to the grid.
void IconLayer::move(const std::vector<IconMove>& moves) {
    for (const IconMove& move : moves)
        if (auto index = arrangement_.indexOf(move.name))
            arrangement_.moveTo(*index, move.centre, false);
    changed(true);
}

void IconLayer::openSelected() {
    const auto& icons = arrangement_.icons();
    // The trash is no file in the folder, so it is opened on its own, apart from the named entries
    // below.
    if (std::any_of(icons.begin(), icons.end(), [](const LayerIcon& icon) {
            return icon.selected && icon.entry.kind == EntryKind::trash;
        })) {
        if (auto done = ports_.trash.open(); !done)
            alertFailure(_("The trash could not be opened."), done.error());
    }
    for (const std::string& name : selectedNames(icons)) {
        const fs::path entry = ports_.desktop / name;
        if (ports_.files.launchFacts(entry).launcher) {
            launch(entry, {});
            continue;
        }
        if (auto done = ports_.files.open(entry); !done)
            alertFailure(printed(_("“%s” could not be opened."), name.c_str()), done.error());
    }
}

void IconLayer::launch(const fs::path& launcher, std::vector<fs::path> files) {
    const std::string name = launcher.filename().string();
    // Captures copies, because it may run after this function has returned, once the question is
    // answered.
    auto run = [this, launcher, name](const std::vector<fs::path>& with) {
        if (auto done = ports_.files.launch(launcher, with); !done)
            alertFailure(printed(_("“%s” could not be launched."), name.c_str()), done.error());
    };
    // Runs straight away when the facts call for it. Otherwise the command is shown first, and a
    // launcher without one ends in an alert.
    if (openWayOf(ports_.files.launchFacts(launcher)) == OpenWay::launch) return run(files);
    const std::string command = ports_.files.commandOf(launcher);
    if (command.empty())
        return ports_.files.alert(
            printed(_("“%s” names no command to run, so it cannot be launched."), name.c_str()));
    ports_.files.askToLaunch(
        {launcher.filename().string(), command},
        guard_.wrap([this, launcher, name, files = std::move(files), run](LaunchAnswer answer) {
            if (answer == LaunchAnswer::cancel) return;
            if (answer == LaunchAnswer::trustAndLaunch) {
                // A failure to mark it is told, and the launch the user asked for follows all the
                // same.
                if (auto trusted = ports_.files.trust(launcher); !trusted)
                    alertFailure(printed(_("“%s” could not be marked as trusted."), name.c_str()),
                                 trusted.error());
                draw();  // its own name and icon now
            }
            run(files);
        }));
}

void IconLayer::allowLaunching() {
    for (const std::string& name : selectedNames(arrangement_.icons())) {
        const fs::path entry = ports_.desktop / name;
        if (!ports_.files.launchFacts(entry).launcher) continue;
        if (auto trusted = ports_.files.trust(entry); !trusted)
            alertFailure(printed(_("“%s” could not be allowed to launch."), name.c_str()),
                         trusted.error());
    }
    draw();
}

void IconLayer::carryOut() {
    std::vector<fs::path> entries;
    for (const std::string& name : selectedNames(arrangement_.icons()))
        entries.push_back(ports_.desktop / name);
    // The trash alone has no file to carry: it moves on the desktop only.
    if (entries.empty()) return;
    // The window of the screen where the press began carries the files, even if the pointer has
    // crossed to another screen since.
    for (auto& [frame, window] : windows_)
        if (frame.contains(press_->from)) return window->carry(entries);
}

// Looks at the resting places, not at the shifted ones on show. A selected icon is no target, so
// letting go over an icon's own old spot just moves it.
std::optional<std::size_t> IconLayer::dropTargetAt(Point at) {
    const auto hit = arrangement_.iconAt(at);
    if (!hit) return std::nullopt;
    const LayerIcon& icon = arrangement_.icons()[*hit];
    if (icon.selected) return std::nullopt;
    if (icon.entry.kind == EntryKind::trash || icon.entry.folder ||
        ports_.files.launchFacts(ports_.desktop / icon.entry.name).launcher)
        return hit;
    return std::nullopt;
}

void IconLayer::dropSelection(Point from, Point to, Modifiers mods) {
    const auto target = dropTargetAt(to);
    // Onto the empty desktop or a plain file: the icons only move.
    if (!target) return moveByHand({to.x - from.x, to.y - from.y});
    std::vector<fs::path> chosen;
    for (const std::string& name : selectedNames(arrangement_.icons()))
        chosen.push_back(ports_.desktop / name);
    // A copy, because trashing or transferring refreshes the icon list and a reference into it
    // could go stale.
    const DesktopEntry onto = arrangement_.icons()[*target].entry;
    // The press is over, so this puts the icons back at their resting places before the files are
    // dealt with.
    draw();
    if (onto.kind == EntryKind::trash) return moveToTrash(chosen);
    if (!onto.folder) return launch(ports_.desktop / onto.name, std::move(chosen));
    std::vector<TransferSource> sources;
    for (const fs::path& file : chosen) sources.push_back({file.string(), file});
    transfer(std::move(sources), ports_.desktop / onto.name, mods, {}, to);
}

void IconLayer::moveByHand(Point offset) {
    // Icons put by hand are no longer kept in an order.
    if (keptArranged_) {
        // The stored setting goes as well, or the order would be back at the next start and undo
        // the hand-made places.
        keptArranged_.reset();
        ports_.defaults.remove(kKeepArrangedKey);
    }
    arrangement_.moveSelection(offset);
    changed(true);
}

void IconLayer::drop(const LayerDrop& event) {
    // Local files carry a path; other addresses carry none, by which transfer tells them apart.
    std::vector<TransferSource> sources, others;
    for (const fs::path& file : event.files) sources.push_back({file.string(), file});
    for (const std::string& uri : event.others) others.push_back({uri, std::nullopt});
    auto& icons = arrangement_.icons();
    const auto target = arrangement_.iconAt(event.at);
    if (target && icons[*target].entry.kind == EntryKind::trash) {
        // What is not a local file is refused in the plan's words, as on the desktop.
        tell(planTransfer(others, ports_.desktop, TransferMode::copy).refused);
        return moveToTrash(event.files);
    }
    // A launcher is given local files. A drop with none of them falls through and is handled as a
    // transfer to the desktop.
    if (target && !icons[*target].entry.folder && !event.files.empty()) {
        const fs::path onto = ports_.desktop / icons[*target].entry.name;
        if (ports_.files.launchFacts(onto).launcher) {
            // What is not a local file is refused in the plan's words, as on the desktop.
            tell(planTransfer(others, ports_.desktop, TransferMode::copy).refused);
            return launch(onto, event.files);
        }
    }
    sources.insert(sources.end(), others.begin(), others.end());
    // A drop on a plain file counts as one on the desktop around it.
    const fs::path folder = target && icons[*target].entry.folder
                                ? ports_.desktop / icons[*target].entry.name
                                : ports_.desktop;
    transfer(std::move(sources), folder, {event.control, event.shift}, event.offer, event.at);
}

void IconLayer::transfer(std::vector<TransferSource> sources, const fs::path& folder,
                         Modifiers mods, DropOffer offer, Point at) {
    std::vector<std::string> failures;
    // One drop may split into links, copies and moves, since the action is chosen for each source.
    std::map<DropAction, std::vector<TransferSource>> going;
    const bool ontoDesktop = folder == ports_.desktop;
    for (TransferSource& source : sources) {
        if (!source.local) {
            // Refused in the plan's words.
            going[DropAction::copy].push_back(std::move(source));
            continue;
        }
        const fs::path& file = *source.local;
        const std::string name = file.filename().string();
        // Sources may lie on several file systems: each goes as its own rule says.
        const auto action = dropActionOf(mods, ports_.files.sameFileSystem(file, folder), offer);
        if (!action) {
            // TRANSLATORS: %s is the name of a file dragged onto the desktop.
            failures.push_back(printed(
                _("“%s” cannot be put here: the program it comes from does not allow that."),
                name.c_str()));
            continue;
        }
        // Already on the desktop (dragged from a file manager's view of it): only its place.
        if (ontoDesktop && *action == DropAction::move &&
            file.parent_path().lexically_normal() == folder.lexically_normal()) {
            // Moving a file into the folder it is in would do nothing, so its icon goes to the
            // free cell nearest the drop instead.
            if (auto index = arrangement_.indexOf(name)) arrangement_.moveTo(*index, at, true);
            continue;
        }
        going[*action].push_back(std::move(source));
    }
    std::vector<std::string> expected;
    // Must be told before the refresh that finds the new entry, because placeFresh looks up the
    // expected centre then. For a drop into another folder there is no icon to place.
    auto expect = [&](const fs::path& target) {
        if (!ontoDesktop) return;
        expected.push_back(target.filename().string());
        arrangement_.expect(expected.back(), at);
    };
    if (auto links = going.find(DropAction::link); links != going.end()) {
        std::vector<fs::path> files;
        for (const TransferSource& source : links->second) {
            files.push_back(*source.local);
            expect(folder / source.local->filename());
        }
        for (std::string& failed : ports_.files.link(files, folder))
            failures.push_back(std::move(failed));
        // Links are made here at once, so their group is taken out and the loop below meets only
        // copies and moves.
        going.erase(links);
        refresh();
    }
    for (auto& [action, group] : going) {
        TransferPlan plan = planTransfer(
            group, folder, action == DropAction::move ? TransferMode::move : TransferMode::copy);
        // Taken over into this drop's own message and cleared from the plan, so that they are told
        // in one place.
        for (std::string& refused : plan.refused) failures.push_back(std::move(refused));
        plan.refused.clear();
        // The plan's target name is used rather than the source's, since that is the name the icon
        // will appear under.
        for (const TransferStep& step : plan.steps) expect(step.to);
        if (plan.steps.empty()) continue;
        // The names are copied, as the report comes after this function may have ended. The
        // refresh runs first so that files which arrived can use their expected centres before
        // these are forgotten.
        transfers_.run(std::move(plan), guard_.wrap([this, expected](const TransferReport& report) {
            refresh();
            // Those that failed never come; a later file of the name goes
            // where files go.
            for (const std::string& name : expected) arrangement_.forgetExpected(name);
            tell(report.problems);
        }));
    }
    // Covers icons moved above without a transfer; the places are saved and redrawn without
    // waiting for the running ones.
    changed(true);
    tell(failures);
}

void IconLayer::alertFailure(const std::string& sentence, const Error& why) {
    ports_.files.alert(sentence + "\n" + why.text);
}

void IconLayer::tell(const std::vector<std::string>& failures) {
    if (failures.empty()) return;
    std::string text;
    // With 12 failures, ten are named and the last line counts 2 more.
    for (std::size_t i = 0; i < failures.size() && i < kToldFailures; ++i)
        text += failures[i] + "\n";
    if (failures.size() > kToldFailures)
        text += counted("… and %d more.", "… and %d more.",
                        static_cast<long long>(failures.size() - kToldFailures)) +
                "\n";
    // Takes off the final line break, which is there because the list is not empty.
    text.pop_back();
    ports_.files.alert(text);
}

}  // namespace nivora
