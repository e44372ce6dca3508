/*
 * Paints the desktop's icon layer with Cairo: one pass over the icons, then the rubber band, then
 * a clearing of the caches. For each icon the plates for its state come first, then the picture,
 * the emblem and the name, so that each lies over the one before. Names are rendered by label()
 * into surfaces kept by path and reused while the title stays the same. The paths gathered during
 * the pass tell forgetAllBut() which names and pictures to keep.
 */
#include "platform/linux/icon_painter.hpp"

#include <pango/pangocairo.h>

#include <cmath>

#include "base/cairo_picture.hpp"
#include "desktop/icon_grid.hpp"

namespace nivora {
namespace {

constexpr int kLabelWidth = int(kCellWidth) - 4;
constexpr int kLabelHeight = 36;
constexpr double kLabelGap = 4;  // between the picture and the name

}  // namespace

IconPainter::IconPainter(std::function<void()> changed)
    : pictures_(64, std::move(changed)),
      pango_(pango_font_map_create_context(pango_cairo_font_map_get_default())) {
    PangoFontDescription* font = pango_font_description_from_string("Sans 9");
    pango_context_set_font_description(pango_, font);
    pango_font_description_free(font);
}

IconPainter::~IconPainter() {
    // labels_ owns its surfaces but Label does not free them, so each place that drops an entry
    // must destroy the surface first.
    for (auto& [_, label] : labels_) cairo_surface_destroy(label.surface);
    g_object_unref(pango_);
}

// The surface returned still belongs to labels_; callers must not destroy it.
cairo_surface_t* IconPainter::label(const DrawnIcon& icon) {
    const std::string& title = icon.themed.empty() ? pictures_.title(icon.path) : icon.name;
    auto found = labels_.find(icon.path.string());
    if (found != labels_.end()) {
        // A launcher trusted since shows its own name.
        if (found->second.title == title) return found->second.surface;
        cairo_surface_destroy(found->second.surface);
        labels_.erase(found);
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kLabelWidth, kLabelHeight);
    cairo_t* cr = cairo_create(s);
    PangoLayout* layout = pango_layout_new(pango_);
    pango_layout_set_text(layout, title.c_str(), -1);
    // Pango counts in units of 1/PANGO_SCALE pixel. The 4 pixels held back leave room for the
    // shadow: text starts at 2, so its copies start between 1 and 4 and the rightmost ends exactly
    // at the surface's edge.
    pango_layout_set_width(layout, (kLabelWidth - 4) * PANGO_SCALE);
    pango_layout_set_height(layout, -2);  // two lines at most
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
    // Pango heeds the height limit above only when ellipsizing is on.
    pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    pango_cairo_update_layout(cr, layout);
    // A soft shadow: the text a few times, dark and faint, around its place.
    for (auto [dx, dy, a] : {std::tuple{1.0, 1.5, 0.55},
                             {0.0, 1.0, 0.35},
                             {2.0, 2.0, 0.25},
                             {-1.0, 1.0, 0.2},
                             {1.0, 0.0, 0.2}}) {
        cairo_set_source_rgba(cr, 0, 0, 0, a);
        cairo_move_to(cr, 2 + dx, 1 + dy);
        pango_cairo_show_layout(cr, layout);
    }
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_move_to(cr, 2, 1);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
    cairo_destroy(cr);
    return labels_.emplace(icon.path.string(), Label{title, s}).first->second.surface;
}

void IconPainter::paint(cairo_t* cr, const LayerPicture& picture) {
    const double half = picture.iconSize / 2;
    std::unordered_set<std::string> shown;
    for (const DrawnIcon& icon : picture.icons) {
        shown.insert(icon.path.string());
        // Whole pixels keep the pictures sharp: with a size of 48, a centre at 100.4 puts the left
        // edge at 76.
        const double x = std::round(icon.centre.x), y = std::round(icon.centre.y);
        if (icon.selected) {
            cairo_set_source_rgba(cr, 0.25, 0.45, 0.85, 0.45);
            // The plate reaches 4 beyond the picture's top and the name's bottom. With a size of
            // 48 it runs from y - 28 to y + 68, while the name ends at y + 64.
            roundedRect(cr, x - kLabelWidth / 2.0, y - half - 4, kLabelWidth,
                        picture.iconSize + kLabelGap + kLabelHeight + 8, 8);
            cairo_fill(cr);
        }
        if (icon.dropTarget) {
            cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
            // Set in by 1 on each side, so the outer edge of the 2 pixel line falls where the
            // selection plate ends.
            roundedRect(cr, x - kLabelWidth / 2.0 + 1, y - half - 3, kLabelWidth - 2,
                        picture.iconSize + kLabelGap + kLabelHeight + 6, 8);
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 2);
            cairo_set_source_rgba(cr, 0.25, 0.45, 0.85, 0.9);
            cairo_stroke(cr);
        }
        if (icon.focused) {
            // The keyboard's place: a dashed ring that reads on light and dark wallpapers alike.
            const double dashes[] = {3, 3};
            roundedRect(cr, x - kLabelWidth / 2.0 + 0.5, y - half - 3.5, kLabelWidth - 1,
                        picture.iconSize + kLabelGap + kLabelHeight + 7, 8);
            cairo_set_line_width(cr, 1);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.8);
            // A solid dark line goes under the light dashes and shows through their gaps.
            cairo_stroke_preserve(cr);
            cairo_set_dash(cr, dashes, 2, 0);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
            cairo_stroke(cr);
            // The dash pattern stays with the context, so it is cleared before the next icon's
            // outline or the band is stroked.
            cairo_set_dash(cr, nullptr, 0, 0);
        }
        cairo_set_source_surface(cr,
                                 icon.themed.empty() ? pictures_.picture(icon.path, icon.folder)
                                                     : pictures_.named(icon.themed),
                                 x - half, y - half);
        cairo_paint(cr);
        if (cairo_surface_t* badge =
                icon.themed.empty() ? pictures_.emblem(icon.path, icon.folder) : nullptr) {
            // In the picture's lower right corner, as file managers put it.
            const double side = cairo_image_surface_get_width(badge);
            // A badge 16 wide on a 48 picture covers x + 8 to x + 24, ending flush with its
            // corner.
            cairo_set_source_surface(cr, badge, x + half - side, y + half - side);
            cairo_paint(cr);
        }
        cairo_set_source_surface(cr, label(icon), x - kLabelWidth / 2.0, y + half + kLabelGap);
        cairo_paint(cr);
    }
    // Drawn after the icons, so its translucent fill tints those it covers.
    if (picture.band) {
        const Rect& b = *picture.band;
        cairo_rectangle(cr, b.x + 0.5, b.y + 0.5, b.width, b.height);
        cairo_set_source_rgba(cr, 0.35, 0.55, 0.95, 0.25);
        cairo_fill_preserve(cr);
        cairo_set_source_rgba(cr, 0.55, 0.75, 1, 0.9);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // After the drawing, since the pass has just filled the set; a picture without icons empties
    // the label cache.
    forgetAllBut(shown);
}

void IconPainter::forgetAllBut(const std::unordered_set<std::string>& shown) {
    std::erase_if(labels_, [&](const auto& label) {
        if (shown.contains(label.first)) return false;
        cairo_surface_destroy(label.second.surface);
        return true;
    });
    pictures_.keepOnly(shown);
}

}  // namespace nivora
