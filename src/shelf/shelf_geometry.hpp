#pragma once
// Where shelves go: around the icons they hold, with the dot that resizes them, and the names
// people type for them.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.hpp"
#include "desktop/icon_model.hpp"
#include "shelf/shelf.hpp"

namespace nivora {

inline constexpr double kMinShelfWidth = 110;
inline constexpr double kMinShelfHeight = 80;
inline constexpr std::size_t kShelfNameLength = 28;

// What an icon of this size covers around its centre: its picture and the name below it.
Rect iconBox(Point centre, double iconSize);

// A shelf around the icons' boxes, 18 points beside them, 26 above and 30 below; nothing when
// there are no icons.
std::optional<Shelf> shelfAround(const std::vector<Point>& centres, double iconSize, std::string id,
                                 std::string name);

// The 22-point square in the bottom-right corner of r that resizes it.
Rect handleRect(const Rect& r);

// The icons whose centres lie inside the shelf; one on its edge is not.
// Each member comes with its centre now.
std::vector<IconMove> membersOf(const Shelf& shelf, const std::vector<DesktopIcon>& icons);

// A typed name: spaces and tabs trimmed at both ends, at most 28 characters as people count
// them (a letter with its accents, an emoji sequence), "Shelf" when nothing is left.
std::string shelfName(std::string_view typed);

// Whether any part of r lies on one of the screens.
bool onSomeScreen(const Rect& r, const std::vector<Rect>& screens);

}  // namespace nivora
