#pragma once
// Where the desktop icons of a screen are: the frost mask behind them and the side of the
// screen with the fewest of them.
#include <cstdint>
#include <string>
#include <vector>

#include "base/geometry.hpp"

namespace nivora {

// Icons are rectangles in the screen's own points (from its top left) that cover the icon and
// its label.

// Changes only when an icon moves by about 8 points or more, or icons come or go.
std::string iconSignature(const std::vector<Rect>& icons);

// One byte per 4 x 4 points: 255 well inside the icons' area, 0 well outside.
struct IconMask {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;  // width bytes per row, first row on top
};

// Builds masks in storage kept from one layout to the next.
class IconMaskBuilder {
  public:
    const IconMask& build(double W, double H, const std::vector<Rect>& icons);

  private:
    std::vector<std::int32_t> cells_, spare_, sums_;
    IconMask mask_;
};

// Rectangles in points, side by side without overlap, that hold every point of a W x H screen
// where the mask stretched over it, sampled with linear filtering, is not zero.
std::vector<Rect> maskCover(const IconMask& mask, double W, double H);

// -1 left, 0 middle, 1 right.
struct SideQuery {
    double W = 0, H = 0;
    float zoomT = 1;
    int current = 0;  // the confirmed side
};
// The side with the fewest icons; the middle is preferred and the current side kept unless
// another is clearly better.
int bestSide(const SideQuery& q, const std::vector<Rect>& icons);

}  // namespace nivora
