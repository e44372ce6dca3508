#pragma once
// The settings the globe renderer reads, as typed values: read once whenever they change. A key
// that is missing or holds a value the settings table refuses reads as its default.
#include <string>

#include "base/value.hpp"

namespace nivora {

struct GlobeSettings {
    std::string scene, fall, room, stand;
    float snow = 0;  // amount of falling things
    float fallSpeed = 0;
    float zoom = 0;
    bool reduceMotion = false;
    bool manual = false;  // the globe's place comes from gx and gy
    float gx = 0, gy = 0;
    bool avoid = false;  // the globe moves away from the icons
    bool fog = false;
    float frost = 0;
    bool fx = false;
    float warp = 0, rim = 0, chroma = 0, refl = 0, magnify = 0;

    static GlobeSettings read(const Dict& settings);
};

}  // namespace nivora
