#pragma once
#include <functional>
#include <vector>

#include "base/geometry.hpp"

namespace nivora {

struct Screen {
    Rect frame;         // whole screen, global coordinates (y up)
    Rect visibleFrame;  // without panels and docks
    double scale = 1;   // device pixels per point
    bool operator==(const Screen&) const = default;
};

class Screens {
  public:
    virtual ~Screens() = default;
    // The first screen is the main one.
    virtual std::vector<Screen> list() const = 0;
    // When the screens change, or what they can show does (a compositing manager came or went).
    virtual void onChange(std::function<void()> handler) = 0;
};

}  // namespace nivora
