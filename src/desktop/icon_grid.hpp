#pragma once
// The grid desktop icons sit on: cells of a fixed size from the top left of a work area, counted
// in columns (down first, then right); for a language written from right to left, from the top
// right, then left. Global coordinates.
#include "base/geometry.hpp"
#include "base/translation.hpp"

namespace nivora {

inline constexpr double kIconSize = 64;
inline constexpr double kCellWidth = 100;
inline constexpr double kCellHeight = 112;
inline constexpr double kGridMargin = 8;

// What an icon covers, its picture and its name below.
Rect iconBounds(Point centre);

class IconGrid {
  public:
    explicit IconGrid(Rect area, bool fromRight = rightToLeft());

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    int cellCount() const { return columns_ * rows_; }
    // The icon centre of cell k in column order.
    Point centre(int k) const;
    // The cell nearest to an icon centre.
    int cellAt(Point centre) const;
    // A centre moved so that the whole icon lies inside the area (as far as the area allows).
    Point inside(Point centre) const;
    const Rect& area() const { return area_; }

  private:
    // The left edge of a column's cells.
    double columnX(int column) const;

    Rect area_;
    bool fromRight_ = false;
    int columns_ = 1, rows_ = 1;
};

}  // namespace nivora
