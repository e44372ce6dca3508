#include "desktop/icon_layer.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "base/log.hpp"
#include "desktop/drop_rules.hpp"
#include "desktop/launcher_trust.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

const Log log{"desktop"};

constexpr double kDragStart = 4;           // points the pointer moves before a press drags
constexpr double kRetryWatch = 2;          // seconds between looks for a missing Desktop folder
constexpr double kSaveDelay = 1;           // seconds: a burst of changes makes one write
constexpr std::size_t kToldFailures = 10;  // failures named in one message; the rest counted

}  // namespace

IconLayer::IconLayer(Ports ports) : ports_(std::move(ports)) {
    ports_.model.setMover(guard_.wrap([this](const std::vector<IconMove>& m) { move(m); }));
}

IconLayer::~IconLayer() {
    if (!saveTimer_) return;
    ports_.main.cancel(*saveTimer_);
    save();
}

void IconLayer::save() {
    if (!saveIconPlaces(ports_.placesFile, arrangement_.places(), origin_))
        log.warning("The icon places could not be saved", "places");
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
        window->onDrop(guard_.wrap([this](const LayerDrop& event) { drop(event); }));
        windows_.emplace_back(screen.frame, std::move(window));
    }
    arrangement_.setAreas(std::move(areas));
    changed(true);
}

void IconLayer::refresh() {
    auto entries = listDesktop(ports_.desktop);
    if (!entries) {
        log.warning(entries.error().text, "listing");
        // Shown empty, places kept: the folder may come back.
        const bool had = !arrangement_.icons().empty();
        arrangement_.icons().clear();
        watch_.reset();
        ports_.model.setFolder(DesktopFolder::unreadable);
        if (had) changed(false);
    } else {
        ports_.model.setFolder(DesktopFolder::readable);
        if (arrangement_.setEntries(*entries)) changed(true);
    }
    watch();
}

void IconLayer::watch() {
    if (watch_) return;
    watch_ = ports_.folders.watch(ports_.desktop, ports_.main, guard_.wrap([this] { refresh(); }));
    if (watch_ || retry_) return;
    // Nothing to watch yet: look again until the folder is there.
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
        case LayerInput::Kind::dragEnded:
            // Taken by another program's window (which moved or copied the files) or given up.
            press_.reset();
            return draw();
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
        return openSelected();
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
        if (press_->icon && arrangement_.icons()[*press_->icon].selected) {
            press_->dragging = true;
            carryOut();
        } else if (!press_->icon)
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
    // The keys held at the drop say what it does, as in file managers.
    if (done.dragging) return dropSelection(done.from, done.to, {event.control, event.shift});
    // A click on one of several selected icons, without dragging, keeps only that one.
    if (done.icon && !done.mods.control && !done.mods.shift)
        selection_.only(arrangement_.icons(), *done.icon);
    changed(false);
}

void IconLayer::key(LayerKey key) {
    auto& icons = arrangement_.icons();
    switch (key) {
        case LayerKey::open:
            return openSelected();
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

namespace nivora {

void IconLayer::openSelected() {
    for (const std::string& name : selectedNames(arrangement_.icons())) {
        const fs::path entry = ports_.desktop / name;
        if (ports_.files.launchFacts(entry).launcher) {
            launch(entry, {});
            continue;
        }
        if (auto done = ports_.files.open(entry); !done)
            ports_.files.alert("“" + name + "” could not be opened.\n" + done.error().text);
    }
}

void IconLayer::launch(const fs::path& launcher, std::vector<fs::path> files) {
    const std::string name = "“" + launcher.filename().string() + "”";
    auto run = [this, launcher, name](const std::vector<fs::path>& with) {
        if (auto done = ports_.files.launch(launcher, with); !done)
            ports_.files.alert(name + " could not be launched.\n" + done.error().text);
    };
    if (openWayOf(ports_.files.launchFacts(launcher)) == OpenWay::launch) return run(files);
    const std::string command = ports_.files.commandOf(launcher);
    if (command.empty())
        return ports_.files.alert(name + " names no command to run, so it cannot be launched.");
    ports_.files.askToLaunch(
        {launcher.filename().string(), command},
        guard_.wrap([this, launcher, name, files = std::move(files), run](LaunchAnswer answer) {
            if (answer == LaunchAnswer::cancel) return;
            if (answer == LaunchAnswer::trustAndLaunch)
                if (auto trusted = ports_.files.trust(launcher); !trusted)
                    ports_.files.alert(name + " could not be marked as trusted.\n" +
                                       trusted.error().text);
            run(files);
        }));
}

void IconLayer::carryOut() {
    std::vector<fs::path> entries;
    for (const std::string& name : selectedNames(arrangement_.icons()))
        entries.push_back(ports_.desktop / name);
    for (auto& [frame, window] : windows_)
        if (frame.contains(press_->from)) return window->carry(entries);
}

void IconLayer::dropSelection(Point from, Point to, Modifiers mods) {
    auto& icons = arrangement_.icons();
    const auto target = arrangement_.iconAt(to);
    if (!target || icons[*target].selected) {
        arrangement_.moveSelection({to.x - from.x, to.y - from.y});
        return changed(true);
    }
    std::vector<fs::path> chosen;
    for (const std::string& name : selectedNames(icons)) chosen.push_back(ports_.desktop / name);
    const fs::path onto = ports_.desktop / icons[*target].entry.name;
    draw();
    if (icons[*target].entry.folder) return transfer(std::move(chosen), onto, mods, {}, to);
    if (ports_.files.launchFacts(onto).launcher) return launch(onto, std::move(chosen));
    // Onto a plain file: the icons only move.
    arrangement_.moveSelection({to.x - from.x, to.y - from.y});
    changed(true);
}

void IconLayer::drop(const LayerDrop& event) {
    for (const std::string& uri : event.others)
        ports_.files.alert("“" + uri +
                           "” is not a file on this computer. Only files and folders can be "
                           "dropped on the desktop.");
    if (event.files.empty()) return;
    const Modifiers mods{event.control, event.shift};
    auto& icons = arrangement_.icons();
    const auto target = arrangement_.iconAt(event.at);
    if (target) {
        const fs::path onto = ports_.desktop / icons[*target].entry.name;
        if (icons[*target].entry.folder)
            return transfer(event.files, onto, mods, event.offer, event.at);
        if (ports_.files.launchFacts(onto).launcher) return launch(onto, event.files);
    }
    transfer(event.files, ports_.desktop, mods, event.offer, event.at);
}

void IconLayer::transfer(std::vector<fs::path> sources, const fs::path& folder, Modifiers mods,
                         DropOffer offer, Point at) {
    std::vector<std::string> failures;
    std::map<DropAction, std::vector<fs::path>> going;
    const bool ontoDesktop = folder == ports_.desktop;
    for (fs::path& source : sources) {
        const std::string name = source.filename().string();
        // Sources may lie on several file systems: each goes as its own rule says.
        const auto action = dropActionOf(mods, ports_.files.sameFileSystem(source, folder), offer);
        if (!action) {
            failures.push_back("“" + name + "”: the program it comes from does not allow that.");
            continue;
        }
        // Already on the desktop (dragged from a file manager's view of it): only its place.
        if (ontoDesktop && *action == DropAction::move &&
            source.parent_path().lexically_normal() == folder.lexically_normal()) {
            if (auto index = arrangement_.indexOf(name)) arrangement_.moveTo(*index, at, true);
            continue;
        }
        if (auto refused = dropRefusal(source, folder, *action)) {
            failures.push_back(*refused);
            continue;
        }
        if (ontoDesktop) arrangement_.expect(name, at);
        going[*action].push_back(std::move(source));
    }
    changed(true);
    tell(failures);
    for (auto& [action, files] : going) {
        std::vector<std::string> names;
        for (const fs::path& file : files) names.push_back(file.filename().string());
        ports_.files.transfer(
            std::move(files), folder, action,
            guard_.wrap([this, names = std::move(names)](std::vector<std::string> failed) {
                refresh();
                // Those that failed never come; a later file of the name goes where files go.
                for (const std::string& name : names) arrangement_.forgetExpected(name);
                tell(failed);
            }));
    }
}

void IconLayer::tell(const std::vector<std::string>& failures) {
    if (failures.empty()) return;
    std::string text;
    for (std::size_t i = 0; i < failures.size() && i < kToldFailures; ++i)
        text += failures[i] + "\n";
    if (failures.size() > kToldFailures)
        text += "… and " + std::to_string(failures.size() - kToldFailures) + " more.\n";
    text.pop_back();
    ports_.files.alert(text);
}

}  // namespace nivora
