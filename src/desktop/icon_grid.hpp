#pragma once
// The grid desktop icons sit on: cells of a fixed size from the top left of a work area, counted
// in columns (down first, then right). Desktop coordinates: points, origin at the top left of
// the main screen, y down.
#include "base/geometry.hpp"
#include "platform/screens.hpp"

namespace nivora {

inline constexpr double kIconSize = 64;
inline constexpr double kCellWidth = 100;
inline constexpr double kCellHeight = 112;
inline constexpr double kGridMargin = 8;

// A screen's frame and work area in desktop coordinates; mainHeight is the first screen's height.
DeskRect deskFrame(const Screen& screen, double mainHeight);
DeskRect deskWorkArea(const Screen& screen, double mainHeight);

// What an icon covers, its picture and its name below.
DeskRect iconBounds(Point centre);

class IconGrid {
  public:
    explicit IconGrid(DeskRect area);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int cellCount() const { return columns_ * rows_; }
    // The icon centre of cell k in column order.
    Point centre(int k) const;
    // The cell nearest to an icon centre.
    int cellAt(Point centre) const;
    // A centre moved so that the whole icon lies inside the area (as far as the area allows).
    Point inside(Point centre) const;
    const DeskRect& area() const { return area_; }

  private:
    DeskRect area_;
    int columns_ = 1, rows_ = 1;
};

}  // namespace nivora
