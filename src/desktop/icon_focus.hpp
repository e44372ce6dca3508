#pragma once
// Where the arrow keys take the keyboard's focus among desktop icons: to the nearest icon in
// that direction, the way a grid reads; Home and End to the first and last in column order.
#include <optional>
#include <vector>

#include "base/geometry.hpp"

namespace nivora {

enum class FocusStep { up, down, left, right, first, last };

// The icon the step reaches from `from` (none: the first in column order), or `from` itself
// when nothing lies that way.
std::optional<std::size_t> stepFocus(const std::vector<Point>& centres,
                                     std::optional<std::size_t> from, FocusStep step);

}  // namespace nivora
