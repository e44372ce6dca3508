#pragma once
// What the desktop looked like at the last query.
#include <string>
#include <vector>

#include "platform/geometry.hpp"

namespace nivora {

// Desktop positions: points, origin at the top left of the first screen, y down.
struct IconReport {
    std::vector<Point> centers;
    double iconSize = 64;
    std::vector<std::string> names;  // as many as centers, or none
    std::vector<double> ages;        // days, one per name
};

// What is known of read access to the Desktop folder.
enum class DeskAccess { unknown = 0, ok = 1, blocked = 2 };

}  // namespace nivora
