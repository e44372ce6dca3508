/*
 * Keeps the selected flags of the icon layer's list up to date for clicks and rubber bands. The
 * flags live in the caller's icons; this class remembers only the anchor for Shift runs and the
 * names a band started with. Both are held by name, so they still fit after the list is reordered.
 * beginBand() must come before the band() calls of a drag.
 */
#include "desktop/icon_selection.hpp"

#include <algorithm>
#include <numeric>

namespace nivora {
namespace {

// Icons in column order: left to right by column, top to bottom within one.
std::vector<std::size_t> columnOrder(const std::vector<LayerIcon>& icons) {
    std::vector<std::size_t> order(icons.size());
    std::iota(order.begin(), order.end(), 0);
    // Dividing and truncating gives the column: if cells were 100 wide, centres at x 130 and 170
    // would both be in column 1, and y would decide.
    auto column = [&](std::size_t i) { return int(icons[i].centre.x / kCellWidth); };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (column(a) != column(b)) return column(a) < column(b);
        return icons[a].centre.y < icons[b].centre.y;
    });
    return order;
}

}  // namespace

// The index must be within the list, as it must in click().
void IconSelection::only(std::vector<LayerIcon>& icons, std::size_t index) {
    clear(icons);
    icons[index].selected = true;
    anchor_ = icons[index].entry.name;
}

void IconSelection::click(std::vector<LayerIcon>& icons, std::optional<std::size_t> index,
                          Modifiers mods) {
    if (!index) {
        if (!mods.control && !mods.shift) clear(icons);
        return;
    }
    LayerIcon& icon = icons[*index];
    // The run leaves the anchor alone, so the next Shift-click starts from the same icon. If the
    // anchor's icon is gone, the click toggles like one with Control.
    if (mods.shift && anchor_) {
        const auto order = columnOrder(icons);
        auto at = [&](auto match) { return std::find_if(order.begin(), order.end(), match); };
        auto from = at([&](std::size_t i) { return icons[i].entry.name == *anchor_; });
        auto to = at([&](std::size_t i) { return i == *index; });
        if (from != order.end()) {
            if (!mods.control) clear(icons);
            // The clicked icon may come before the anchor; the loop needs the earlier one first
            // and includes both ends.
            if (from > to) std::swap(from, to);
            for (auto it = from; it <= to; ++it) icons[*it].selected = true;
            return;
        }
    }
    if (mods.control || mods.shift) {
        icon.selected = !icon.selected;
        anchor_ = icon.entry.name;
        return;
    }
    // A plain click on an icon already selected keeps the others selected and only moves the
    // anchor.
    if (!icon.selected) only(icons, *index);
    anchor_ = icon.entry.name;
}

void IconSelection::beginBand(const std::vector<LayerIcon>& icons, Modifiers mods) {
    before_.clear();
    if (mods.control || mods.shift)
        for (const LayerIcon& icon : icons)
            if (icon.selected) before_.insert(icon.entry.name);
}

// Works out each flag anew from before_, so an icon the shrinking band leaves is deselected again.
void IconSelection::band(std::vector<LayerIcon>& icons, const Rect& rect) const {
    for (LayerIcon& icon : icons)
        icon.selected = before_.count(icon.entry.name) || iconBounds(icon.centre).intersects(rect);
}

void IconSelection::selectAll(std::vector<LayerIcon>& icons) const {
    for (LayerIcon& icon : icons) icon.selected = true;
}

void IconSelection::clear(std::vector<LayerIcon>& icons) const {
    for (LayerIcon& icon : icons) icon.selected = false;
}

std::vector<std::string> selectedNames(const std::vector<LayerIcon>& icons) {
    std::vector<std::string> names;
    for (const LayerIcon& icon : icons)
        if (icon.selected && icon.entry.kind == EntryKind::file) names.push_back(icon.entry.name);
    return names;
}

// Corners (50, 80) and (20, 100) give x 20, y 80, width 30 and height 20.
Rect bandRect(Point a, Point b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x), std::abs(a.y - b.y)};
}

}  // namespace nivora
