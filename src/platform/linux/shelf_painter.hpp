#pragma once
// Draws the shelf editor's picture with Cairo over what the surface holds (nothing, or the screen
// below), at the window's size.
#include <cairo.h>

#include "platform/shelf_editor.hpp"

namespace nivora {

void paintShelfEditor(cairo_t* cr, const EditPicture& picture, double width, double height);

}  // namespace nivora
