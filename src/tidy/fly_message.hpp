#pragma once
// The page call that flies icons into the tidy folder on one screen's overlay.
#include <string>
#include <vector>

namespace nivora {

struct FlyItem {
    std::string name;
    double cx = 0, cy = 0;  // the icon centre in page points
    std::string src;        // the icon as a PNG data address
};

// s as a JSON string literal, quotes included, with every slash escaped; "\"\"" when s is not
// UTF-8.
std::string jsonStr(const std::string& s);

// "__fly({icons:[{...},...],tx:..,ty:..,ts:..})".
std::string flyMessage(const std::vector<FlyItem>& items, double size, double tx, double ty);

}  // namespace nivora
