#pragma once
// A GTK menu drawn from the core's menu description.
#include <functional>

#include "platform/tray.hpp"

typedef struct _GtkWidget GtkWidget;

namespace nivora {

// chosen runs from the main loop with the item picked, after the menu has closed.
GtkWidget* buildGtkMenu(const Menu& items, const std::function<void(const MenuItem&)>& chosen);

}  // namespace nivora
