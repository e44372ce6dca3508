#pragma once
// What the mound overlay draws, in its screen's own points (origin top left, y down).
#include <string>
#include <vector>

#include "base/geometry.hpp"
#include "wallpaper/page_call.hpp"

namespace nivora {

struct MoundRecord {
    std::string name;
    Rect box;
    bool operator==(const MoundRecord&) const = default;
};

struct AgedRecord {
    MoundRecord mound;
    double depth = 0;  // of the snow
    bool operator==(const AgedRecord&) const = default;
};

// The arguments of the overlay's page calls. Objects have the members "id", "l", "t", "r", "b"
// (left, top, right, bottom; and "d", the depth, for aged snow) in that order; coordinates are
// whole numbers truncated toward zero, depths keep three decimals.
PageValue moundsValue(const std::vector<MoundRecord>& records);
PageValue agedValue(const std::vector<AgedRecord>& records);
// Icon boxes as a list of [l, t, r, b] lists.
PageValue boxesValue(const std::vector<MoundRecord>& boxes);

}  // namespace nivora
