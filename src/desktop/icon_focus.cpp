#include "desktop/icon_focus.hpp"

#include <cmath>
#include <limits>

namespace nivora {
namespace {

// Column order: left to right by column, top to bottom within one.
bool columnBefore(Point a, Point b) {
    if (std::abs(a.x - b.x) > 1) return a.x < b.x;
    return a.y < b.y;
}

std::size_t extreme(const std::vector<Point>& centres, bool last) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < centres.size(); ++i) {
        if (columnBefore(centres[i], centres[best]) != last) best = i;
    }
    return best;
}

}  // namespace

std::optional<std::size_t> stepFocus(const std::vector<Point>& centres,
                                     std::optional<std::size_t> from, FocusStep step) {
    if (centres.empty()) return std::nullopt;
    if (step == FocusStep::first || step == FocusStep::last) {
        return extreme(centres, step == FocusStep::last);
    }
    if (!from || *from >= centres.size()) return extreme(centres, false);
    const Point origin = centres[*from];
    std::optional<std::size_t> best;
    double bestCost = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < centres.size(); ++i) {
        const double dx = centres[i].x - origin.x, dy = centres[i].y - origin.y;
        // Distance along the step, and off it, which counts more: the next cell in line wins
        // over a nearer one beside it.
        const bool vertical = step == FocusStep::up || step == FocusStep::down;
        const double sign = step == FocusStep::up || step == FocusStep::left ? -1 : 1;
        const double along = sign * (vertical ? dy : dx);
        const double across = vertical ? dx : dy;
        if (along <= 0.5 || std::abs(across) > along * 2 + 1) continue;
        const double cost = along + std::abs(across) * 3;
        if (cost < bestCost) {
            bestCost = cost;
            best = i;
        }
    }
    return best ? best : from;
}

}  // namespace nivora
