/*
 * Holds the list of desktop icons and calls the observers when it changes. publish() and show()
 * both replace the list but carry over what was known: publish() keeps ages by name, show() keeps
 * paths as well while the folder stays the same. setAges() fills in ages afterwards, matched by
 * path. move() goes the other way: it hands the moves to the mover and leaves the list as it is.
 */
#include "desktop/icon_model.hpp"

#include <unordered_map>

#include "base/log.hpp"

namespace nivora {
namespace {

const Log log{"desktop"};

}  // namespace

// The pointer goes into icons_, so it must not be kept past the next publish(), show() or
// turnOff().
const DesktopIcon* IconModel::find(const std::string& name) const {
    for (const DesktopIcon& icon : icons_)
        if (icon.name == name) return &icon;
    return nullptr;
}

std::vector<std::string> IconModel::selectedNames() const {
    std::vector<std::string> names;
    for (const DesktopIcon& icon : icons_)
        if (icon.selected && icon.kind == EntryKind::file) names.push_back(icon.name);
    return names;
}

std::vector<std::filesystem::path> IconModel::selectedPaths() const {
    std::vector<std::filesystem::path> paths;
    for (const DesktopIcon& icon : icons_)
        if (icon.selected && icon.kind == EntryKind::file) paths.push_back(icon.path);
    return paths;
}

void IconModel::move(const std::vector<IconMove>& moves) {
    if (mover_ && !moves.empty()) mover_(moves);
}

void IconModel::publish(std::vector<DesktopIcon> icons, double iconSize) {
    std::unordered_map<std::string, double> known;
    for (const DesktopIcon& icon : icons_)
        if (icon.age) known.emplace(icon.name, *icon.age);
    // An age that comes with the new icon wins over the remembered one.
    for (DesktopIcon& icon : icons)
        if (auto it = known.find(icon.name); !icon.age && it != known.end()) icon.age = it->second;
    icons_ = std::move(icons);
    shownFrom_.clear();
    iconSize_ = iconSize;
    tell();
}

void IconModel::show(const std::filesystem::path& folder, const std::vector<ShownIcon>& shown,
                     double iconSize) {
    std::vector<DesktopIcon> old = std::move(icons_);
    if (folder != shownFrom_) old.clear();  // other files, whatever their names
    shownFrom_ = folder;
    icons_.clear();
    icons_.reserve(shown.size());
    // The icons come in the order they came before, but for the few that came or went: each is
    // looked for just past the last one found, and only those not found there by name.
    constexpr std::size_t kLookAhead = 8;
    // A matched icon is moved out of old, so its slot no longer has a name to compare.
    std::vector<bool> taken(old.size());
    std::vector<std::size_t> unknown;
    std::size_t next = 0;
    for (const ShownIcon& icon : shown) {
        std::size_t found = old.size();
        for (std::size_t k = next; k < old.size() && k < next + kLookAhead; ++k)
            if (!taken[k] && old[k].name == icon.name) {
                found = k;
                break;
            }
        // A newcomer takes its place in icons_ at once, which keeps the shown order, and next
        // stays put: with old a, b, c and shown a, x, b, c, x is not found and b still matches at
        // 1.
        if (found == old.size()) {
            unknown.push_back(icons_.size());
            icons_.push_back(
                {std::string(icon.name), {}, icon.frame, icon.selected, std::nullopt, icon.kind});
            continue;
        }
        taken[found] = true;
        next = found + 1;
        DesktopIcon& kept = icons_.emplace_back(std::move(old[found]));
        kept.frame = icon.frame;
        kept.selected = icon.selected;
    }
    if (!unknown.empty()) {
        // The keys are views into the names in old, which stay in place: only paths are moved out
        // below.
        std::unordered_map<std::string_view, std::size_t> left;
        for (std::size_t k = 0; k < old.size(); ++k)
            if (!taken[k]) left.emplace(old[k].name, k);
        for (std::size_t i : unknown) {
            DesktopIcon& icon = icons_[i];
            if (auto it = left.find(icon.name); it != left.end()) {
                icon.path = std::move(old[it->second].path);
                icon.age = old[it->second].age;
                // The path is gone from old now, so a second icon of this name must not match it.
                left.erase(it);
            } else if (icon.kind == EntryKind::file) {
                icon.path = folder / icon.name;
            }
        }
    }
    iconSize_ = iconSize;
    tell();
}

void IconModel::setFolder(DesktopFolder folder) {
    if (folder == folder_) return;
    folder_ = folder;
    tell();
}

void IconModel::setAges(const std::vector<std::pair<std::filesystem::path, double>>& ages) {
    std::unordered_map<std::string, double> byPath;
    for (const auto& [path, days] : ages) byPath[path.string()] = days;
    // An icon without an age counts as differing. Observers hear once, after the last age is set,
    // or not at all.
    bool any = false;
    for (DesktopIcon& icon : icons_)
        if (auto it = byPath.find(icon.path.string());
            it != byPath.end() && icon.age != it->second) {
            icon.age = it->second;
            any = true;
        }
    if (any) tell();
}

void IconModel::turnOff(const std::string& why) {
    log.info("No desktop icons: " + why);
    // Dropped before the early return, so that moves stop even when there are no icons to clear.
    mover_ = nullptr;
    if (icons_.empty()) return;
    icons_.clear();
    tell();
}

void IconModel::tell() const {
    for (const Observer& observer : observers_) observer();
}

}  // namespace nivora
