#pragma once
// A modal alert in the panels' look: its message, explanation, optional text field and buttons,
// the first the default on the right.
#include <functional>

#include "platform/linux/desktop_layers.hpp"
#include "platform/panels.hpp"

namespace nivora {

// The window is shown with the keyboard; answer runs once, with the pressed button (Escape and
// the close box press the last) and the field's text. The window stays until its owner destroys it.
// It lies at the panels' level of the layers.
GtkWidget* makeAlertWindow(DesktopLayers& layers, const AlertLayout& layout,
                           std::function<void(AlertAnswer)> answer);

}  // namespace nivora
