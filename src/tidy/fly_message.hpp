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

// "window.__fly({"icons":[{"name":..,"cx":..,"cy":..,"size":..,"src":..},...],"tx":..,"ty":..,
// "ts":..})": the items, their icon size and the target in page points.
std::string flyMessage(const std::vector<FlyItem>& items, double size, double tx, double ty);

}  // namespace nivora
