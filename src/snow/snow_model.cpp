/*
 * Sorts the desktop icons, screen by screen, into buried mounds, aged snow and plain boxes, and
 * hands the lists to that screen's overlay. pushMounds is the way to the overlays, so clearing and
 * undoing first change the stored state and then push. The set of buried names is shared by
 * reference with the rest of the program; a change to it lasts only once saveBuried has run.
 */
#include "snow/snow_model.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "desktop/application_name.hpp"
#include "settings/settings.hpp"

namespace nivora {
namespace {

constexpr double kLabelHeight = 34;
constexpr double kBoxMargin = 40;  // icon box width beyond the icon size

bool equalIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// An icon counts for a screen while its centre lies less than one box width beyond an edge.
bool countsFor(Point local, const Rect& frame, double w) {
    return -w < local.x && local.x < frame.width + w && -w < local.y && local.y < frame.height + w;
}

// An icon's box in its screen's points: the icon w wide, s high, and its name below.
Rect iconBox(Point local, double w, double s, double labelH) {
    // With the centre at (200, 100), w 104, s 64 and labelH 34 the box is left 148, top 66, width
    // 104, height 100: 2 points of room above the icon, and the bottom at 166, where the name
    // ends.
    return {local.x - w / 2, local.y - s / 2 - 2, w, s + 2 + labelH};
}

}  // namespace

SnowModel::SnowModel(SnowSources sources) : in_(std::move(sources)) {}

double SnowModel::ageSet(const std::string& key, double fallback) const {
    return numberSetting(in_.settings, key).value_or(fallback);
}

// With the fallback settings age 22 gives t = 0.5 and depth 0.8 * 0.25 * 2 = 0.4, and age 30 the
// full 0.8. With agePile on, age 60 adds 0.9 * 30 / 60 = 0.45.
double SnowModel::ageDepth(double age) const {
    const double start = ageSet("ageStart", 14);
    const double full = ageSet("ageFull", 30);
    const double depth = ageSet("ageDepth", 0.8);
    if (!(age > start)) return 0;
    // At least 1 past the start, so the division below stays above zero even when ageFull is set
    // below ageStart.
    const double end = std::max(full, start + 1);
    const double t = std::min((age - start) / (end - start), 1.0);
    double d = depth * t * t * (3 - 2 * t);
    if (ageSet("agePile", 0) > 0.5 && age > end) d += 0.9 * std::min((age - end) / 60, 1.0);
    return d;
}

std::vector<AgedRecord> SnowModel::agedSnow(const Rect& frame, double w, double labelH) const {
    std::vector<AgedRecord> records;
    if (ageSet("ageOn", 1) <= 0.5) return records;
    const double s = in_.icons.iconSize();
    const bool folders = ageSet("ageFolders", 1) > 0.5;
    const bool deskOk = in_.icons.folder() == DesktopFolder::readable;
    const double since = sinceSnowCleared(in_.defaults, in_.main.now());
    for (const DesktopIcon& icon : in_.icons.icons()) {
        const std::string& name = icon.name;
        if (!icon.age || in_.buried.count(name) || isApplicationName(name) ||
            in_.keptOut.contains(name) || equalIgnoringCase(name, in_.tidyFolderName))
            continue;
        // The disk is asked only when folders are to be left out and the desktop can be read; an
        // error counts as not a folder, and the icon stays in.
        if (!folders && deskOk) {
            std::error_code ec;
            if (std::filesystem::is_directory(icon.path, ec)) continue;
        }
        const double d = ageDepth(std::min(since, *icon.age));
        // Under the fallback settings age 15 gives about 0.009 and is dropped, age 16 about 0.034
        // and is kept.
        if (d <= 0.01) continue;
        const Point local{icon.centre().x - frame.x, icon.centre().y - frame.y};
        if (!countsFor(local, frame, w)) continue;
        records.push_back({{name, iconBox(local, w, s, labelH)}, d});
    }
    return records;
}

void SnowModel::pushMounds() {
    const double s = in_.icons.iconSize();
    const double w = s + kBoxMargin;
    for (const auto& overlay : in_.overlays) {
        const Rect& F = overlay->screen().frame;
        std::vector<MoundRecord> mounds, boxes;
        for (const DesktopIcon& icon : in_.icons.icons()) {
            const Point local{icon.centre().x - F.x, icon.centre().y - F.y};
            if (!countsFor(local, F, w)) continue;
            const std::string& name = icon.name;
            MoundRecord box{name, iconBox(local, w, s, kLabelHeight)};
            (in_.buried.count(name) ? mounds : boxes).push_back(std::move(box));
        }
        overlay->setMounds(std::move(mounds));
        overlay->setAged(agedSnow(F, w, kLabelHeight));
        overlay->setIcons(boxes);
    }
}

void SnowModel::saveBuried() {
    Array names(in_.buried.begin(), in_.buried.end());  // a set is already sorted ascending
    in_.defaults.set("buriedNames", std::move(names));
}

void SnowModel::clearAllSnow() {
    // Stored before pushMounds, whose agedSnow limits each age by the time since the clearing. The
    // overlays can close only after that push, once their old records are gone.
    in_.defaults.set("snowClearedAt", std::chrono::floor<std::chrono::seconds>(in_.main.now()));
    in_.buried.clear();
    saveBuried();
    agedDug.clear();
    pushMounds();
    // Nothing is left to dig or melt: the page and its web process can go at once.
    for (const auto& overlay : in_.overlays) overlay->closeIfEmpty();
    in_.rebuildMenu();
}

// Only aged snow can come back: clearAllSnow has already emptied and saved the buried names.
void SnowModel::undoClearSnow() {
    in_.defaults.remove("snowClearedAt");
    pushMounds();
    in_.rebuildMenu();
}

}  // namespace nivora
