#pragma once
#include <cmath>

namespace nivora {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    double width = 0, height = 0;
    bool operator==(const Size&) const = default;
};

// Global coordinates, as GDK and X11 have them: points from the top left of the X screen (the
// bounding box of every monitor), y down. A window or picture with coordinates of its own says
// so where it is declared; those too start at its top left, y down.
struct Rect {
    double x = 0, y = 0, width = 0, height = 0;

    double right() const { return x + width; }
    double bottom() const { return y + height; }
    Point origin() const { return {x, y}; }
    Point centre() const { return {x + width / 2, y + height / 2}; }
    bool finite() const {
        return std::isfinite(x) && std::isfinite(y) && std::isfinite(width) &&
               std::isfinite(height);
    }
    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    bool intersects(const Rect& o) const {
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    // The same rectangle with the coordinates shifted by (dx, dy).
    Rect movedBy(double dx, double dy) const { return {x + dx, y + dy, width, height}; }
    // The rectangle in coordinates that start at origin.
    Rect relativeTo(Point o) const { return movedBy(-o.x, -o.y); }
    bool operator==(const Rect&) const = default;
};

}  // namespace nivora
