#include "platform/linux/shelf_painter.hpp"

#include <pango/pangocairo.h>

#include <algorithm>

#include "base/cairo_picture.hpp"

namespace nivora {
namespace {

// One line of white text in the desktop's sans serif, cut at `maxWidth` points when given.
PangoLayout* textLayout(cairo_t* cr, const std::string& text, PangoWeight weight,
                        double maxWidth = 0) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("Sans");
    pango_font_description_set_absolute_size(font, 13 * PANGO_SCALE);
    pango_font_description_set_weight(font, weight);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    pango_layout_set_single_paragraph_mode(layout, TRUE);  // a line break shows as a mark
    pango_layout_set_text(layout, text.c_str(), -1);
    if (maxWidth > 0) {
        pango_layout_set_width(layout, int(maxWidth * PANGO_SCALE));
        pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    }
    return layout;
}

void fill(cairo_t* cr, double r, double g, double b, double a) {
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_fill(cr);
}

// A text on a dark rounded plate: the plate's top left at (x, y), padded by (px, py).
void textOnPlate(cairo_t* cr, PangoLayout* layout, double x, double y, double px, double py,
                 double radius, double alpha) {
    int tw = 0, th = 0;
    pango_layout_get_pixel_size(layout, &tw, &th);
    roundedRect(cr, x, y, tw + 2 * px, th + 2 * py, radius);
    fill(cr, 0, 0, 0, alpha);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, x + px, y + py);
    pango_cairo_show_layout(cr, layout);
}

void paintShelf(cairo_t* cr, const DrawnShelf& shelf, double width, double height) {
    // A shelf far larger than the window is drawn cut to it: its edges are off screen anyway.
    const double x = std::max(shelf.rect.x, -20.0), y = std::max(shelf.rect.y, -20.0);
    const double w = std::min(shelf.rect.right(), width + 20) - x;
    const double h = std::min(shelf.rect.bottom(), height + 20) - y;
    roundedRect(cr, x, y, w, h, 8);
    cairo_set_source_rgba(cr, 0.55, 0.36, 0.17, 0.42);
    cairo_fill_preserve(cr);
    if (shelf.selected) {
        cairo_set_source_rgba(cr, 1, 0.85, 0.4, 1);
        cairo_set_line_width(cr, 3);
    } else {
        cairo_set_source_rgba(cr, 0.95, 0.8, 0.5, 0.8);
        cairo_set_line_width(cr, 2);
    }
    cairo_stroke(cr);

    PangoLayout* name = textLayout(cr, shelf.name, PANGO_WEIGHT_SEMIBOLD, std::max(w - 40, 20.0));
    int tw = 0, th = 0;
    pango_layout_get_pixel_size(name, &tw, &th);
    textOnPlate(cr, name, x + w / 2 - tw / 2.0 - 10, y + 6, 10, 3, 9, 0.55);
    g_object_unref(name);

    // The dot fills the resize corner's square but for 4 points on each side.
    const double cx = shelf.rect.right() - 11, cy = shelf.rect.bottom() - 11;
    if (cx > -11 && cy > -11 && cx < width + 11 && cy < height + 11) {
        cairo_arc(cr, cx, cy, 7, 0, 2 * G_PI);
        fill(cr, 1, 0.85, 0.4, 1);
    }
}

}  // namespace

void paintShelfEditor(cairo_t* cr, const EditPicture& picture, double width, double height) {
    cairo_set_source_rgba(cr, 0, 0, 0, 0.14);
    cairo_paint(cr);
    for (const DrawnShelf& shelf : picture.shelves) paintShelf(cr, shelf, width, height);
    PangoLayout* banner = textLayout(cr, picture.banner, PANGO_WEIGHT_MEDIUM);
    int tw = 0, th = 0;
    pango_layout_get_pixel_size(banner, &tw, &th);
    // A banner wider than the window (a long translation, a narrow screen) wraps at its words
    // instead of running off both sides; room leaves the plate's padding and a margin.
    if (const double room = width - 60; tw > room && room > 100) {
        pango_layout_set_width(banner, int(room * PANGO_SCALE));
        pango_layout_set_wrap(banner, PANGO_WRAP_WORD);
        pango_layout_get_pixel_size(banner, &tw, &th);
    }
    textOnPlate(cr, banner, width / 2 - tw / 2.0 - 14, 34, 14, 6, 10, 0.65);
    g_object_unref(banner);
}

}  // namespace nivora
