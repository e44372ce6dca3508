#pragma once
// Whether other windows hide a screen, decided from the window stack: under a compositor a
// covered window is never told it is hidden, so the stack is the only witness.
#include <vector>

#include "base/geometry.hpp"

namespace nivora {

struct StackedWindow {
    Rect frame;  // global coordinates
    bool fullScreen = false;
    bool maximized = false;  // both ways
};

// A full-screen or maximised window whose centre lies on the screen covers it, and so does any
// window over at least nine tenths of its area.
bool screenCovered(const Rect& screen, const std::vector<StackedWindow>& windows);

}  // namespace nivora
