#pragma once
// What the mound overlay draws, in its screen's own points (origin top left, y down).
#include <string>
#include <vector>

#include "wallpaper/page_call.hpp"

namespace nivora {

struct MoundRecord {
    std::string name;
    double l = 0, t = 0, r = 0, b = 0;
    bool operator==(const MoundRecord&) const = default;
};

struct AgedRecord {
    std::string name;
    double l = 0, t = 0, r = 0, b = 0;
    double d = 0;  // depth of the snow
    bool operator==(const AgedRecord&) const = default;
};

// The arguments of the overlay's page calls. Objects have the members "id", "l", "t", "r", "b"
// (and "d" for aged snow) in that order; coordinates are whole numbers truncated toward zero,
// depths keep three decimals.
PageValue moundsValue(const std::vector<MoundRecord>& records);
PageValue agedValue(const std::vector<AgedRecord>& records);
// Icon boxes as a list of [l, t, r, b] lists.
PageValue boxesValue(const std::vector<MoundRecord>& boxes);

}  // namespace nivora
