#pragma once
// A shelf: a named rectangle the user lays around a group of desktop icons.
#include <string>

#include "base/geometry.hpp"

namespace nivora {

struct Shelf {
    std::string id;    // a random UUID in upper case, never changed
    std::string name;  // shown on its label and plate
    Rect frame;        // global coordinates
    bool operator==(const Shelf&) const = default;
};

}  // namespace nivora
