#pragma once
// What the mound overlay draws, in its screen's own points (origin top left, y down).
#include <string>
#include <vector>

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

// The texts of the overlay's page calls, written by hand in their key order.
std::string jsonName(const std::string& name);
std::string moundsJSON(const std::vector<MoundRecord>& records);
std::string agedJSON(const std::vector<AgedRecord>& records);
// Icon boxes as a list of [l, t, r, b] lists.
std::string boxesJSON(const std::vector<MoundRecord>& boxes);

}  // namespace nivora
