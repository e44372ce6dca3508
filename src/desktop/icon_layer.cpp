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

}  // namespace

IconLayer::IconLayer(Ports ports)
    : ports_(std::move(ports)), placesWrites_(log, "The icon places") {
    ports_.model.setMover(guard_.wrap([this](const std::vector<IconMove>& m) { move(m); }));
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
        if (arrangement_.setEntries(*entries)) changed(true);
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
                                     it->selected});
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
            return key(event.key);
    }
}

void IconLayer::press(const LayerInput& event) {
    mouse_.tell({true, event.clicks, event.at});
    auto& icons = arrangement_.icons();
    const auto hit = arrangement_.iconAt(event.at);
    const Modifiers mods{event.control, event.shift};
    if (event.clicks >= 2) {
        press_.reset();
        if (!hit) return;
        selection_.only(icons, *hit);
        changed(false);
        return act("could not be opened", &FileActions::open);
    }
    selection_.click(icons, hit, mods);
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
        arrangement_.moveSelection({done.to.x - done.from.x, done.to.y - done.from.y});
        return changed(true);
    }
    // A click on one of several selected icons, without dragging, keeps only that one.
    if (done.icon && !done.mods.control && !done.mods.shift)
        selection_.only(arrangement_.icons(), *done.icon);
    changed(false);
}

void IconLayer::key(LayerKey key) {
    auto& icons = arrangement_.icons();
    switch (key) {
        case LayerKey::open:
            return act("could not be opened", &FileActions::open);
        case LayerKey::remove:
            return act("could not be moved to the trash", &FileActions::trash);
        case LayerKey::selectAll:
            selection_.selectAll(icons);
            return changed(false);
        case LayerKey::escape:
            selection_.clear(icons);
            return changed(false);
        case LayerKey::none:
            return;
    }
}

void IconLayer::act(const char* failure, Expected<> (FileActions::*action)(const fs::path& entry)) {
    bool any = false;
    for (const std::string& name : selectedNames(arrangement_.icons())) {
        auto done = (ports_.files.*action)(ports_.desktop / name);
        if (done) {
            any = true;
            continue;
        }
        ports_.files.alert("“" + name + "” " + failure + ".\n" + done.error().text);
    }
    // Trashed entries leave at once rather than when the watcher tells.
    if (any && action == &FileActions::trash) refresh();
}

void IconLayer::move(const std::vector<IconMove>& moves) {
    for (const IconMove& move : moves)
        if (auto index = arrangement_.indexOf(move.name))
            arrangement_.moveTo(*index, move.centre, false);
    changed(true);
}

}  // namespace nivora
