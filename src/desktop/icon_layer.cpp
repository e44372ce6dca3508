#include "desktop/icon_layer.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "base/log.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

const Log log{"desktop"};

constexpr double kDragStart = 4;   // points the pointer moves before a press drags
constexpr double kRetryWatch = 2;  // seconds between looks for a missing Desktop folder
constexpr double kSaveDelay = 1;   // seconds: a burst of changes makes one write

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
    : ports_(std::move(ports)), placesWrites_(log, "The icon places") {
    ports_.model.setMover(guard_.wrap([this](const std::vector<IconMove>& m) { move(m); }));
    if (const auto kept = ports_.defaults.get(kKeepArrangedKey);
        kept && std::holds_alternative<std::string>(*kept))
        keptArranged_ = arrangeOrderOf(std::get<std::string>(*kept));
    if (const auto right = ports_.defaults.get(kRightClickToWindowManagerKey);
        right && std::holds_alternative<bool>(*right))
        rightClickToWindowManager_ = std::get<bool>(*right);
}

IconLayer::~IconLayer() {
    if (!saveTimer_) return;
    ports_.main.cancel(*saveTimer_);
    save();
}

void IconLayer::save() {
    placesWrites_.note(saveIconPlaces(ports_.placesFile, arrangement_.places(), origin_));
}

void IconLayer::start() {
    origin_ = mainOrigin(ports_.screens.list());
    arrangement_.remember(loadIconPlaces(ports_.placesFile, origin_));
    ports_.screens.onChange(guard_.wrap([this] { rebuild(); }));
    rebuild();
    refresh();
}

void IconLayer::rebuild() {
    const auto screens = ports_.screens.list();
    if (screens.empty()) return;
    const Point origin = mainOrigin(screens);
    arrangement_.shift({origin.x - origin_.x, origin.y - origin_.y});
    origin_ = origin;
    std::vector<Rect> areas;
    windows_.clear();
    for (const Screen& screen : screens) {
        areas.push_back(screen.visibleFrame);
        auto window = ports_.windows.create(screen);
        if (!window) continue;
        window->onInput(guard_.wrap([this](const LayerInput& event) { input(event); }));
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
        arrangement_.icons().clear();
        watch_.reset();
        keepLooking();
        ports_.model.setFolder(DesktopFolder::unreadable);
        if (had) changed(false);
    } else {
        ports_.model.setFolder(DesktopFolder::readable);
        if (arrangement_.setEntries(*entries)) {
            if (keptArranged_) return arrange(*keptArranged_, true);
            changed(true);
        }
    }
}

void IconLayer::watch() {
    if (!watch_)
        watch_ =
            ports_.folders.watch(ports_.desktop, ports_.main, guard_.wrap([this] { refresh(); }));
    if (!watch_) keepLooking();
}

// Nothing to watch: look again until the folder is there.
void IconLayer::keepLooking() {
    if (retry_) return;
    retry_ = ports_.main.every(kRetryWatch, guard_.wrap([this] {
        if (!watch_) return refresh();
        ports_.main.cancel(*retry_);
        retry_.reset();
    }));
}

void IconLayer::publish() {
    std::vector<DesktopIcon> icons;
    icons.reserve(arrangement_.icons().size());
    for (const LayerIcon& icon : arrangement_.icons()) {
        const Point c = icon.centre;
        icons.push_back({icon.entry.name,
                         ports_.desktop / icon.entry.name,
                         {c.x - kIconSize / 2, c.y - kIconSize / 2, kIconSize, kIconSize},
                         icon.selected,
                         std::nullopt});
    }
    ports_.model.publish(std::move(icons), kIconSize);
}

void IconLayer::changed(bool placesMoved) {
    publish();
    if (placesMoved && !saveTimer_)
        saveTimer_ = ports_.main.after(kSaveDelay, guard_.wrap([this] {
            saveTimer_.reset();
            save();
        }));
    draw();
}

void IconLayer::draw() {
    Point offset;
    if (press_ && press_->dragging)
        offset = {press_->to.x - press_->from.x, press_->to.y - press_->from.y};
    for (auto& [frame, window] : windows_) {
        LayerPicture picture;
        picture.iconSize = kIconSize;
        // Icons piled on one spot show the one on top only.
        std::set<std::pair<double, double>> taken;
        const auto& icons = arrangement_.icons();
        for (auto it = icons.rbegin(); it != icons.rend(); ++it) {
            Point c = it->centre;
            if (it->selected) c = {c.x + offset.x, c.y + offset.y};
            if (!iconBounds(c).intersects(frame) || !taken.insert({c.x, c.y}).second) continue;
            picture.icons.push_back({it->entry.name,
                                     ports_.desktop / it->entry.name,
                                     it->entry.folder,
                                     {c.x - frame.x, c.y - frame.y},
                                     it->selected,
                                     it->entry.name == focus_});
        }
        std::reverse(picture.icons.begin(), picture.icons.end());
        if (press_ && press_->band) {
            picture.band = bandRect(press_->from, press_->to).relativeTo(frame.origin());
        }
        window->show(picture);
    }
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
            std::vector<std::string> names;
            for (const LayerIcon& icon : arrangement_.icons()) names.push_back(icon.entry.name);
            if (auto found = typeAhead_.type(event.text, ports_.main.mediaTime(), names, focused()))
                focusOn(*found, {});
            return;
        }
    }
}

void IconLayer::press(const LayerInput& event) {
    auto& icons = arrangement_.icons();
    const auto hit = arrangement_.iconAt(event.at);
    if (event.button != 1) {
        if (!hit) passToWindowManager(event.at);
        return;
    }
    mouse_.tell({true, event.clicks, event.at});
    const Modifiers mods{event.control, event.shift};
    if (event.clicks >= 2) {
        press_.reset();
        if (!hit) return;
        selection_.only(icons, *hit);
        changed(false);
        return act("could not be opened", &FileActions::open);
    }
    selection_.click(icons, hit, mods);
    if (hit) focus_ = icons[*hit].entry.name;
    press_ = Press{event.at, event.at, hit, false, false, mods};
    if (!hit) selection_.beginBand(icons, mods);
    changed(false);
}

void IconLayer::motion(const LayerInput& event) {
    if (!press_) return;
    press_->to = event.at;
    if (!press_->dragging && !press_->band) {
        if (std::hypot(event.at.x - press_->from.x, event.at.y - press_->from.y) < kDragStart)
            return;
        if (press_->icon && arrangement_.icons()[*press_->icon].selected)
            press_->dragging = true;
        else if (!press_->icon)
            press_->band = true;
        else
            return;
    }
    if (!press_->band) return draw();
    selection_.band(arrangement_.icons(), bandRect(press_->from, press_->to));
    changed(false);
}

void IconLayer::release(const LayerInput& event) {
    mouse_.tell({false, event.clicks, event.at});
    if (!press_) return;
    Press done = *press_;
    press_.reset();
    done.to = event.at;
    if (done.dragging) {
        // Icons put by hand are no longer kept in an order.
        if (keptArranged_) {
            keptArranged_.reset();
            ports_.defaults.remove(kKeepArrangedKey);
        }
        arrangement_.moveSelection({done.to.x - done.from.x, done.to.y - done.from.y});
        return changed(true);
    }
    // A click on one of several selected icons, without dragging, keeps only that one.
    if (done.icon && !done.mods.control && !done.mods.shift)
        selection_.only(arrangement_.icons(), *done.icon);
    changed(false);
}

void IconLayer::key(const LayerInput& event) {
    auto& icons = arrangement_.icons();
    switch (event.key) {
        case LayerKey::open:
            return act("could not be opened", &FileActions::open);
        case LayerKey::remove:
            if (event.shift) return deleteForGood();
            return act("could not be moved to the trash", &FileActions::trash);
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
            if (const auto at = focused()) selection_.click(icons, *at, {true, false});
            return changed(false);
        case LayerKey::up:
        case LayerKey::down:
        case LayerKey::left:
        case LayerKey::right:
        case LayerKey::home:
        case LayerKey::end: {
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

std::optional<std::size_t> IconLayer::focused() const {
    return focus_ ? arrangement_.indexOf(*focus_) : std::nullopt;
}

void IconLayer::focusOn(std::size_t index, Modifiers mods) {
    auto& icons = arrangement_.icons();
    focus_ = icons[index].entry.name;
    if (mods.shift)
        selection_.click(icons, index, {false, true});
    else if (!mods.control)
        selection_.only(icons, index);
    changed(false);
}

void IconLayer::act(const char* failure, Expected<> (FileActions::*action)(const fs::path& entry)) {
    std::vector<std::string> done;
    for (const std::string& name : selectedNames(arrangement_.icons())) {
        auto result = (ports_.files.*action)(ports_.desktop / name);
        if (result) {
            done.push_back(name);
            continue;
        }
        ports_.files.alert("“" + name + "” " + failure + ".\n" + result.error().text);
    }
    if (done.empty() || action != &FileActions::trash) return;
    // Trashed entries leave at once rather than when the watcher tells, and can come back.
    refresh();
    trashed_ = done;
    const std::string text = done.size() == 1
                                 ? "“" + done.front() + "” was moved to the trash."
                                 : std::to_string(done.size()) + " items were moved to the trash.";
    ports_.files.offerUndo(text, guard_.wrap([this] { undoTrash(); }));
}

void IconLayer::deleteForGood() {
    const auto names = selectedNames(arrangement_.icons());
    if (names.empty()) return;
    const std::string what = names.size() == 1 ? "\u201C" + names.front() + "\u201D"
                                               : std::to_string(names.size()) + " items";
    ports_.files.confirm(
        "Delete " + what + " for good?", "They do not go to the trash and cannot be brought back.",
        "Delete", guard_.wrap([this, names] {
            for (const std::string& name : names) {
                if (auto gone = ports_.files.remove(ports_.desktop / name); !gone)
                    ports_.files.alert("\u201C" + name + "\u201D could not be deleted.\n" +
                                       gone.error().text);
            }
            refresh();
        }));
}

void IconLayer::undoTrash() {
    const auto names = std::exchange(trashed_, {});
    for (const std::string& name : names) {
        if (auto back = ports_.files.restore(ports_.desktop / name); !back)
            ports_.files.alert("“" + name + "” could not be put back.\n" + back.error().text);
    }
    if (names.empty()) return;
    refresh();
    auto& icons = arrangement_.icons();
    selection_.clear(icons);
    for (const std::string& name : names) {
        if (const auto index = arrangement_.indexOf(name)) icons[*index].selected = true;
    }
    changed(false);
}

void IconLayer::move(const std::vector<IconMove>& moves) {
    for (const IconMove& move : moves)
        if (auto index = arrangement_.indexOf(move.name))
            arrangement_.moveTo(*index, move.centre, false);
    changed(true);
}

}  // namespace nivora
