#pragma once
// The small alerts of the shelves: a message, a line that explains it, and buttons in a row
// (the first is the default, a "Cancel" answers Escape), centred on the main screen.
#include <functional>
#include <string>
#include <vector>

#include "platform/panels.hpp"

namespace nivora {

struct AlertButton {
    std::string title;
    std::function<void()> action;  // may be empty
};

PanelLayout shelfAlert(const Rect& screen, std::string message, std::string informative,
                       std::vector<AlertButton> buttons);

}  // namespace nivora
