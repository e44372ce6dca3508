#include "desktop/icon_model.hpp"

#include <unordered_map>

#include "base/log.hpp"

namespace nivora {
namespace {

const Log log{"desktop"};

}  // namespace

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
    for (DesktopIcon& icon : icons)
        if (auto it = known.find(icon.name); !icon.age && it != known.end()) icon.age = it->second;
    icons_ = std::move(icons);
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
    mover_ = nullptr;
    if (icons_.empty()) return;
    icons_.clear();
    tell();
}

void IconModel::tell() const {
    for (const Observer& observer : observers_) observer();
}

}  // namespace nivora
