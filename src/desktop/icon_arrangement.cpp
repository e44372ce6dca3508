/*
 * Keeps the list of desktop icons in step with the folder and works out where each is drawn.
 * icons_ holds the drawn centres and places_ the centre remembered for a name; the two differ
 * while a remembered centre lies outside the work areas. setEntries and update match entries to
 * icons by name, pass leaving names to depart and hand the indices of new icons to placeFresh.
 * Moves made on purpose go through place, which writes both stores. grids_ runs parallel to
 * areas_, so setAreas replaces them together. The cell search takes flags indexed like icons_ that
 * tell whose cells count as free.
 */
#include "desktop/icon_arrangement.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace nivora {
namespace {

// No square root: the distances are only compared with each other, and the order is the same
// without it.
double distanceSquared(Point a, Point b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Squared distance to the nearest edge, 0 inside. For an area from x 0 to 1440 and a point at x
// 1500 within its height, dx is max(-1500, 0, 60) = 60 and the result 3600.
double distanceToArea(Point p, const Rect& r) {
    const double dx = std::max({r.x - p.x, 0.0, p.x - r.right()});
    const double dy = std::max({r.y - p.y, 0.0, p.y - r.bottom()});
    return dx * dx + dy * dy;
}

}  // namespace

// An empty list leaves the former areas standing, so grids_ keeps at least one grid, which
// grids_.front() and gridFor rely on.
void IconArrangement::setAreas(std::vector<Rect> areas) {
    if (areas.empty()) return;
    areas_ = std::move(areas);
    grids_.clear();
    for (const Rect& area : areas_) grids_.emplace_back(area);
    // Icons whose place some area still holds first, so that those of a monitor that went find
    // the cells left free. Their remembered places stay: the monitor may come back.
    std::vector<bool> moving(icons_.size(), true);
    // A set flag means the icon is not settled yet and its old cell counts as free. The first
    // round settles icons whose wanted place lies in an area, the second the others, which then
    // see the first ones' cells as taken.
    for (bool homeless : {false, true}) {
        for (std::size_t i = 0; i < icons_.size(); ++i) {
            const Point wanted = rememberedPlace(i);
            if (!moving[i] || inSomeArea(wanted) == homeless) continue;
            // Writes the drawn centre alone. Going through place would overwrite the remembered
            // one, and the icon could not return with its monitor.
            icons_[i].centre = shownAt(wanted, moving);
            moving[i] = false;
        }
    }
}

// Falls back to the drawn centre for a name with nothing remembered.
Point IconArrangement::rememberedPlace(std::size_t index) const {
    auto it = places_.find(icons_[index].entry.name);
    return it != places_.end() ? it->second : icons_[index].centre;
}

bool IconArrangement::inSomeArea(Point centre) const {
    return std::any_of(areas_.begin(), areas_.end(),
                       [&](const Rect& area) { return area.contains(centre); });
}

// A place inside an area is honoured even if another icon lies there; the search for a free cell
// is for homeless icons. It may still be nudged so that the whole icon fits: (10, 10) in an area
// starting at (0, 0) becomes (48, 34).
Point IconArrangement::shownAt(Point wanted, const std::vector<bool>& moving) const {
    return inSomeArea(wanted) ? keepInside(wanted) : freeCellNear(keepInside(wanted), moving);
}

// An area holding the point has distance 0. The strict comparison lets the earlier area win a tie,
// so the main screen goes first.
const IconGrid& IconArrangement::gridFor(Point centre) const {
    std::size_t best = 0;
    for (std::size_t i = 1; i < grids_.size(); ++i)
        if (distanceToArea(centre, areas_[i]) < distanceToArea(centre, areas_[best])) best = i;
    return grids_[best];
}

Point IconArrangement::keepInside(Point centre) const {
    return gridFor(centre).inside(centre);
}

// Remembers the centre after it was kept inside, so the stored place is the one on show.
void IconArrangement::place(std::size_t index, Point centre) {
    icons_[index].centre = keepInside(centre);
    places_[icons_[index].entry.name] = icons_[index].centre;
}

// Icons whose name is still listed are carried over with centre and selection, and icons_ takes
// the order of the entries. A mere change of order is not reported as a change.
bool IconArrangement::setEntries(const std::vector<DesktopEntry>& entries) {
    // Names looked up by view, not copied: this runs at every change of a folder of thousands.
    std::vector<LayerIcon> old = std::move(icons_);
    std::unordered_map<std::string_view, std::size_t> oldIndex;
    oldIndex.reserve(old.size());
    for (std::size_t i = 0; i < old.size(); ++i) oldIndex.emplace(old[i].entry.name, i);
    icons_.clear();
    icons_.reserve(entries.size());
    bool changed = false;
    std::vector<std::size_t> fresh;
    for (const DesktopEntry& entry : entries) {
        auto it = oldIndex.find(entry.name);
        if (it != oldIndex.end()) {
            LayerIcon& icon = old[it->second];
            changed |= icon.entry.folder != entry.folder;
            icon.entry.folder = entry.folder;
            icons_.push_back(std::move(icon));
            oldIndex.erase(it);  // a name listed twice gets a second icon
            continue;
        }
        changed = true;
        icons_.push_back({entry, {NAN, NAN}, false});  // no cell until placed
        fresh.push_back(icons_.size() - 1);
    }
    // Catches entries that left with none coming. If one left and another came the sizes match,
    // but the new one has already set the flag.
    changed |= icons_.size() != old.size();
    std::unordered_set<std::string_view> present;
    present.reserve(icons_.size());
    for (const LayerIcon& icon : icons_) present.insert(icon.entry.name);
    // Walks the places rather than the old icons, so a place read from the file for a name no
    // longer listed departs too.
    for (auto it = places_.begin(); it != places_.end();)
        it = present.count(it->first) ? std::next(it) : depart(it);
    placeFresh(fresh);
    return changed;
}

// Both lists must be sorted by name, since they are searched by halving. An icon whose name was
// not looked at is left alone; one looked at but not present leaves.
bool IconArrangement::update(const std::vector<std::string>& looked,
                             std::vector<DesktopEntry> present) {
    auto lookedAt = [&](const std::string& name) {
        return std::binary_search(looked.begin(), looked.end(), name);
    };
    auto foundAs = [&](const std::string& name) {
        auto it = std::lower_bound(
            present.begin(), present.end(), name,
            [](const DesktopEntry& entry, const std::string& n) { return entry.name < n; });
        return it != present.end() && it->name == name ? it : present.end();
    };
    // One pass over the icons, each name looked up among the few: a folder of thousands must
    // not be matched name by name for one change.
    bool changed = false;
    // Marks the present entries that already have an icon, so the merge below passes over them.
    std::vector<bool> known(present.size());
    std::vector<char> leaving(icons_.size());
    std::size_t left = 0, stayed = 0;
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        LayerIcon& icon = icons_[i];
        if (!lookedAt(icon.entry.name)) continue;
        const auto found = foundAs(icon.entry.name);
        if (found == present.end()) {
            leaving[i] = true;
            ++left;
            continue;
        }
        known[std::size_t(found - present.begin())] = true;
        ++stayed;
        changed |= icon.entry.folder != found->folder;
        icon.entry.folder = found->folder;
    }
    // Only written (a download growing): nothing to move about.
    if (left == 0 && stayed == present.size()) return changed;
    std::vector<LayerIcon> old = std::move(icons_);
    icons_.clear();
    icons_.reserve(old.size() + present.size());
    // New entries go where a listing would have put them, among the others in name order.
    std::vector<std::size_t> fresh;
    auto next = present.begin();
    // Takes the new entries sorting before the given name, or the whole rest for null. With icons
    // a and d and new entries b and e, b goes in before d, and the last call appends e.
    auto takeNewUpTo = [&](const std::string* name) {
        for (; next != present.end() && (!name || next->name < *name); ++next) {
            if (known[std::size_t(next - present.begin())]) continue;
            fresh.push_back(icons_.size());
            icons_.push_back({std::move(*next), {NAN, NAN}, false});
        }
    };
    for (std::size_t i = 0; i < old.size(); ++i) {
        if (leaving[i]) {
            changed = true;
            if (auto place = places_.find(old[i].entry.name); place != places_.end()) depart(place);
            continue;
        }
        takeNewUpTo(&old[i].entry.name);
        icons_.push_back(std::move(old[i]));
    }
    takeNewUpTo(nullptr);
    changed |= !fresh.empty();
    placeFresh(fresh);
    return changed;
}

// Places of entries that left are kept aside a while: a file that comes back (an undone trash or
// tidy, a move and its return) takes the cell it had.
IconPlaces::iterator IconArrangement::depart(IconPlaces::iterator place) {
    // Stored before the erase below, which would leave the iterator pointing at nothing.
    departed_[place->first] = place->second;
    while (departed_.size() > kDepartedKept) departed_.erase(departed_.begin());
    return places_.erase(place);
}

// An expected centre beats a remembered one, that beats a departed one, and what has none of these
// takes the first free cell.
void IconArrangement::placeFresh(const std::vector<std::size_t>& fresh) {
    // Remembered places first, so that new icons find the cells they take.
    std::vector<std::size_t> unplaced, awaited;
    // No flag is set, so the cells of icons already placed count as taken.
    const std::vector<bool> settled(icons_.size());
    for (std::size_t i : fresh) {
        const std::string& name = icons_[i].entry.name;
        if (expected_.count(name)) {
            awaited.push_back(i);
        } else if (auto remembered = places_.find(name); remembered != places_.end()) {
            icons_[i].centre = shownAt(remembered->second, settled);
        } else if (auto back = departed_.find(name); back != departed_.end()) {
            // Back among the remembered places exactly as it was, even if the icon must show
            // elsewhere for now.
            places_[name] = back->second;
            icons_[i].centre = shownAt(back->second, settled);
            departed_.erase(back);
        } else {
            unplaced.push_back(i);
        }
    }
    // These wait until the remembered ones sit. Two files dropped at one point get different cells
    // where there is room: place settles the first before the second searches.
    for (std::size_t i : awaited) {
        // Taking the wish out makes it count once; a later entry of the name is placed as usual.
        auto wish = expected_.extract(icons_[i].entry.name);
        place(i, freeCellNear(keepInside(wish.mapped()), settled));
    }
    placeInFreeCells(unplaced);
}

// One look at each grid for all of them: ten thousand new icons at start must not each scan
// every icon placed before. The main screen's grid first, then the others in their order.
void IconArrangement::placeInFreeCells(const std::vector<std::size_t>& unplaced) {
    auto next = unplaced.begin();
    for (const IconGrid& grid : grids_) {
        if (next == unplaced.end()) return;
        const int cells = grid.cellCount();
        std::vector<bool> taken(static_cast<std::size_t>(cells));
        for (const LayerIcon& icon : icons_)
            if (std::isfinite(icon.centre.x) && grid.area().contains(icon.centre))
                taken[std::size_t(grid.cellAt(icon.centre))] = true;
        // The cell number only grows within a grid, so a cell just filled needs no mark. A full
        // grid ends the loop, and the next grid goes on with the same iterator.
        for (int cell = 0; next != unplaced.end(); ++cell) {
            while (cell < cells && taken[std::size_t(cell)]) ++cell;
            if (cell == cells) break;
            place(*next++, grid.centre(cell));
        }
    }
    // Every grid full: the rest pile on the main grid's last cell.
    const IconGrid& main = grids_.front();
    for (; next != unplaced.end(); ++next) place(*next, main.centre(main.cellCount() - 1));
}

void IconArrangement::rename(const std::string& from, const std::string& to) {
    const auto index = indexOf(from);
    if (!index) return;
    icons_[*index].entry.name = to;
    // Erased before the new name is written: with equal names the other order would lose the
    // place.
    places_.erase(from);
    places_[to] = icons_[*index].centre;
}

void IconArrangement::arrange(const std::vector<std::size_t>& sequence) {
    const IconGrid& grid = grids_.front();
    int cell = 0;
    for (const std::size_t index : sequence) {
        // Indices out of range use up no cell. Once the grid is full the remaining icons share its
        // last cell: with 98 cells, the 99th icon lands on cell 97 as well.
        if (index < icons_.size())
            place(index, grid.centre(std::min(cell++, grid.cellCount() - 1)));
    }
}

void IconArrangement::moveTo(std::size_t index, Point centre, bool snap) {
    if (index >= icons_.size()) return;
    if (!snap) return place(index, centre);
    // Its own cell counts as free, so an icon dropped close to where it was can settle back there.
    std::vector<bool> moving(icons_.size());
    moving[index] = true;
    place(index, freeCellNear(keepInside(centre), moving));
}

void IconArrangement::moveSelection(Point offset) {
    std::vector<bool> moving(icons_.size());
    // The whole selection counts as absent at first, so its icons can take each other's cells. Of
    // two stacked icons moved one row down, the upper takes the lower one's cell, then the lower
    // goes on to the next.
    for (std::size_t i = 0; i < icons_.size(); ++i) moving[i] = icons_[i].selected;
    for (std::size_t i = 0; i < icons_.size(); ++i) {
        if (!moving[i]) continue;
        const Point target{icons_[i].centre.x + offset.x, icons_[i].centre.y + offset.y};
        place(i, freeCellNear(keepInside(target), moving));
        moving[i] = false;  // settled: later icons avoid it
    }
}

void IconArrangement::shift(Point offset) {
    for (LayerIcon& icon : icons_)
        icon.centre = {icon.centre.x + offset.x, icon.centre.y + offset.y};
    for (auto& [name, at] : places_) at = {at.x + offset.x, at.y + offset.y};
}

// Takes the nearest cell if free, else the free cell whose centre is closest, the lower number
// winning a tie. With no cell free it returns the nearest one, and the icons overlap.
Point IconArrangement::freeCellNear(Point centre, const std::vector<bool>& moving) const {
    const IconGrid& grid = gridFor(centre);
    std::vector<bool> taken(grid.cellCount());
    for (std::size_t i = 0; i < icons_.size(); ++i)
        if (!moving[i] && grid.area().contains(icons_[i].centre))
            taken[grid.cellAt(icons_[i].centre)] = true;
    const int wanted = grid.cellAt(centre);
    if (!taken[wanted]) return grid.centre(wanted);
    int best = -1;
    for (int k = 0; k < grid.cellCount(); ++k)
        if (!taken[k] && (best < 0 || distanceSquared(grid.centre(k), centre) <
                                          distanceSquared(grid.centre(best), centre)))
            best = k;
    return grid.centre(best < 0 ? wanted : best);
}

std::optional<std::size_t> IconArrangement::iconAt(Point at) const {
    for (std::size_t i = icons_.size(); i-- > 0;)
        if (iconBounds(icons_[i].centre).contains(at)) return i;
    return std::nullopt;
}

std::optional<std::size_t> IconArrangement::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < icons_.size(); ++i)
        if (icons_[i].entry.name == name) return i;
    return std::nullopt;
}

}  // namespace nivora
