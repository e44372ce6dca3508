#pragma once
// Where each desktop icon sits: remembered places, new entries on the grid of the main screen's
// work area in column order (then the other screens'), every icon kept inside a work area,
// drags snapped to the grid.
#include <optional>
#include <vector>

#include "desktop/desktop_entries.hpp"
#include "desktop/icon_grid.hpp"
#include "desktop/icon_places.hpp"

namespace nivora {

struct LayerIcon {
    DesktopEntry entry;
    Point centre;  // global coordinates
    bool selected = false;
};

class IconArrangement {
  public:
    // The screens' work areas, the main screen's first. Icons outside every area show in the
    // nearest one's nearest free cell and keep their remembered place, which they take again
    // once an area holds it.
    void setAreas(std::vector<Rect> areas);
    // Places the user left icons in, read before the first entries arrive.
    void remember(IconPlaces places) { places_ = std::move(places); }
    // An entry on its way (dropped files): it takes the free cell nearest this centre when it
    // comes, unless forgotten before.
    void expect(const std::string& name, Point centre) { expected_[name] = centre; }
    void forgetExpected(const std::string& name) { expected_.erase(name); }
    // Icons of entries that left are dropped and forget their place; new ones take their
    // remembered place or the first free cell. Returns whether anything changed.
    bool setEntries(const std::vector<DesktopEntry>& entries);
    // Some names looked at again (sorted, each once) and those of them found there (sorted):
    // the same as setEntries with a new listing, touching only these. Returns whether anything
    // changed.
    bool update(const std::vector<std::string>& looked, std::vector<DesktopEntry> present);

    // One icon to a centre, kept inside a work area, snapped to the grid when asked.
    void moveTo(std::size_t index, Point centre, bool snap);
    // The selected icons by an offset, each to its nearest free grid cell.
    void moveSelection(Point offset);
    // An entry renamed on disk keeps its icon's place and selection under the new name.
    void rename(const std::string& from, const std::string& to);
    // The icons at `sequence` into the main grid's cells in column order, from the first.
    void arrange(const std::vector<std::size_t>& sequence);
    // Every icon and remembered place by an offset, as they are, before new areas come.
    void shift(Point offset);

    // The icon under a point, the one drawn last when icons overlap.
    std::optional<std::size_t> iconAt(Point at) const;
    std::optional<std::size_t> indexOf(const std::string& name) const;

    std::vector<LayerIcon>& icons() { return icons_; }
    const std::vector<LayerIcon>& icons() const { return icons_; }
    // Every icon's place, for the places file.
    const IconPlaces& places() const { return places_; }
    const std::vector<Rect>& areas() const { return areas_; }

  private:
    const IconGrid& gridFor(Point centre) const;
    Point rememberedPlace(std::size_t index) const;
    bool inSomeArea(Point centre) const;
    // Where an icon wanted at a place shows: there when an area holds it, else in the nearest
    // free cell of the nearest area (icons not `moving` keep theirs).
    Point shownAt(Point wanted, const std::vector<bool>& moving) const;
    Point keepInside(Point centre) const;
    // The nearest cell of the icon's grid that no other icon takes.
    Point freeCellNear(Point centre, const std::vector<bool>& moving) const;
    // New icons to the first free cells of the main screen's grid, in column order.
    void placeInFreeCells(const std::vector<std::size_t>& unplaced);
    // Icons just come: to their remembered or expected place, else a free cell.
    void placeFresh(const std::vector<std::size_t>& fresh);
    // An entry's place kept aside as it leaves; the next place.
    IconPlaces::iterator depart(IconPlaces::iterator place);
    void place(std::size_t index, Point centre);

    std::vector<Rect> areas_{Rect{0, 0, 1440, 900}};
    std::vector<IconGrid> grids_{IconGrid(areas_[0])};
    std::vector<LayerIcon> icons_;
    IconPlaces places_;
    IconPlaces expected_;
    // Where entries that left lay, for when they come back; at most so many.
    static constexpr std::size_t kDepartedKept = 1000;
    IconPlaces departed_;
};

}  // namespace nivora
