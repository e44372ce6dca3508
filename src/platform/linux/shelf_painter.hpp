#pragma once
// Draws the shelf editor's picture with Cairo onto a clear surface of the window's size.
#include <cairo.h>

#include "platform/shelf_editor.hpp"

namespace nivora {

void paintShelfEditor(cairo_t* cr, const EditPicture& picture, double width, double height);

}  // namespace nivora
