/*
 * Converts between cell numbers and icon centres for one work area and keeps centres within it.
 * The constructor fixes the rows and columns; centre and cellAt then measure from the same margin
 * and starting side, so they undo each other for a valid cell.
 */
#include "desktop/icon_grid.hpp"

#include <algorithm>
#include <cmath>

namespace nivora {
namespace {

constexpr double kCentreX = kCellWidth / 2;
constexpr double kCentreY = 12 + kIconSize / 2;
constexpr double kHalfWidth = kCellWidth / 2 - 2;
constexpr double kAbove = kIconSize / 2 + 2;
constexpr double kBelow = kIconSize / 2 + 34;

}  // namespace

Rect iconBounds(Point c) {
    return {c.x - kHalfWidth, c.y - kAbove, 2 * kHalfWidth, kAbove + kBelow};
}

IconGrid::IconGrid(Rect area, bool fromRight) : area_(area), fromRight_(fromRight) {
    // An area too small for one cell still gets one. 1440 by 900 gives 14 columns and 7 rows.
    columns_ = std::max(1, int((area.width - 2 * kGridMargin) / kCellWidth));
    rows_ = std::max(1, int((area.height - 2 * kGridMargin) / kCellHeight));
}

Point IconGrid::centre(int k) const {
    k = std::clamp(k, 0, cellCount() - 1);
    // With 7 rows, cell 9 is column 1, row 2.
    const int column = k / rows_, row = k % rows_;  // cells fill each column first
    return {columnX(column) + kCentreX, area_.y + kGridMargin + row * kCellHeight + kCentreY};
}

double IconGrid::columnX(int column) const {
    return fromRight_ ? area_.right() - kGridMargin - (column + 1) * kCellWidth
                      : area_.x + kGridMargin + column * kCellWidth;
}

int IconGrid::cellAt(Point c) const {
    auto index = [](double offset, double cell, int count) {
        return std::clamp(int(std::lround(offset / cell)), 0, count - 1);
    };
    const double fromEdge = fromRight_ ? area_.right() - kGridMargin - kCentreX - c.x
                                       : c.x - area_.x - kGridMargin - kCentreX;
    const int column = index(fromEdge, kCellWidth, columns_);
    const int row = index(c.y - area_.y - kGridMargin - kCentreY, kCellHeight, rows_);
    return column * rows_ + row;
}

Point IconGrid::inside(Point c) const {
    // A centre not yet set would pass through the clamping unchanged, so it gets the first cell.
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) return centre(0);
    auto keep = [](double v, double low, double high) {
        // std::clamp needs low <= high, which fails when the area is smaller than an icon; the
        // left or top edge then wins.
        return high < low ? low : std::clamp(v, low, high);
    };
    return {keep(c.x, area_.x + kHalfWidth, area_.right() - kHalfWidth),
            keep(c.y, area_.y + kAbove, area_.bottom() - kBelow)};
}

}  // namespace nivora
