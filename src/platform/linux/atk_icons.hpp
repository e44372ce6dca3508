#pragma once
// The icons for screen readers. The layer paints its icons itself, so GTK knows none of them:
// the container of the layer's own widgets (the name editor) reads, through ATK, as a layered
// pane whose first children are one icon object per icon shown, with its name, frame and states.
#include <gtk/gtk.h>

#include "base/geometry.hpp"
#include "platform/icon_layer_view.hpp"

namespace nivora {

// A fixed container whose accessible holds the icons.
GtkWidget* newIconArea();

// Tells the area's readers of the icons now shown; origin is the window's top left, global.
void showIcons(GtkWidget* area, const LayerPicture& picture, Point origin);

}  // namespace nivora
