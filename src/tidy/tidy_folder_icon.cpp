/*
 * Paints a 1024-pixel folder icon with Cairo and puts it on a folder. apply() checks the folder
 * first, then make() paints the folder body, a dark blue snowflake as the shadow and a white one
 * over it. The helpers share one Cairo context and leave its path empty, because each fill and
 * stroke uses the path up; the next shape relies on that.
 */
#include "tidy/tidy_folder_icon.hpp"

#include <cmath>
#include <numbers>

#include "base/cairo_picture.hpp"

namespace nivora {
namespace {

// The snowflake in its own units: six arms of length 1 with two pairs of branches each.
constexpr double kStroke = 0.13;
// The slanted arms end at cos 30° = 0.866 on either side, and the round line ends add half a
// stroke there, about 1.862 in all.
constexpr double kSymbolWidth = 2 * 0.8660254037844386 + kStroke;  // arms point up and down
constexpr double kSymbolHeight = 2 + kStroke;

void snowflakePath(cairo_t* cr) {
    const double pi = std::numbers::pi;
    for (int arm = 0; arm < 6; ++arm) {
        const double a = pi / 2 + arm * pi / 3;
        const double dx = std::cos(a), dy = std::sin(a);
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, dx, dy);
        // The outer branch tips reach 0.78 * 0.866 + 0.2 * 0.866 = 0.849 sideways, less than the
        // arms' own 0.866, so the box above still holds them.
        for (auto [at, length] : {std::pair{0.5, 0.34}, std::pair{0.78, 0.2}}) {
            for (double side : {-1.0, 1.0}) {
                const double b = a + side * pi / 3;
                cairo_move_to(cr, at * dx, at * dy);
                cairo_line_to(cr, at * dx + length * std::cos(b), at * dy + length * std::sin(b));
            }
        }
    }
}

// Draws the snowflake into a box given with its origin at the top left.
void drawSnowflake(cairo_t* cr, double x, double y, double w, double h, double r, double g,
                   double b, double a) {
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, w / kSymbolWidth, h / kSymbolHeight);
    snowflakePath(cr);
    // The scale is still in force at the stroke, so the width counts in symbol units: 0.13 * 320 /
    // 1.862 is about 22 pixels.
    cairo_set_line_width(cr, kStroke);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgba(cr, r, g, b, a);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void fillVertical(cairo_t* cr, double top, double bottom, double r0, double g0, double b0,
                  double r1, double g1, double b1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(p, 0, r0, g0, b0);
    cairo_pattern_add_color_stop_rgb(p, 1, r1, g1, b1);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    // The context keeps its own reference to the pattern.
    cairo_pattern_destroy(p);
}

// A light blue folder filling the square: the back with its tab, then the front.
void drawFolder(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, 120, 150);
    cairo_line_to(cr, 380, 150);
    cairo_curve_to(cr, 410, 150, 420, 160, 440, 190);
    cairo_line_to(cr, 460, 215);
    cairo_line_to(cr, 904, 215);
    cairo_curve_to(cr, 930, 215, 944, 229, 944, 255);
    cairo_line_to(cr, 944, 820);
    cairo_line_to(cr, 80, 820);
    cairo_line_to(cr, 80, 190);
    cairo_curve_to(cr, 80, 164, 94, 150, 120, 150);
    cairo_close_path(cr);
    fillVertical(cr, 150, 820, 0.36, 0.64, 0.88, 0.29, 0.56, 0.82);

    // The front's lower corners begin to curve at 880 - 44 = 836, below the back's square bottom
    // at 820, so the back does not show there.
    roundedRect(cr, 80, 290, 864, 590, 44);
    fillVertical(cr, 290, 880, 0.60, 0.82, 0.97, 0.46, 0.72, 0.93);
    // The fill used the path up, so the outline needs it again.
    roundedRect(cr, 80, 290, 864, 590, 44);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

}  // namespace

Expected<Picture> TidyFolderIcon::make() {
    Surface surface = makeSurface(side, side);
    if (!surface) return fail(ErrorKind::encode, "no surface for the tidy folder's icon");
    Context cr(cairo_create(surface.get()));
    drawFolder(cr.get());
    // The symbol's box: 320 wide, centred, its middle 418 above the bottom edge.
    const double w = 320, h = w * kSymbolHeight / kSymbolWidth;
    // h is about 366, which keeps both scale factors equal, and the top lands near 1024 - 418 -
    // 183 = 423.
    const double x = 352, top = side - 418 - h / 2;
    drawSnowflake(cr.get(), x, top + 5, w, h, 0.05, 0.25, 0.55, 0.28);
    drawSnowflake(cr.get(), x, top, w, h, 1, 1, 1, 0.96);
    // A Cairo context keeps its first error, so one check covers all the drawing above.
    if (const cairo_status_t status = cairo_status(cr.get()); status != CAIRO_STATUS_SUCCESS)
        return fail(ErrorKind::encode,
                    std::string("the tidy folder's icon: ") + cairo_status_to_string(status));
    return pictureOf(surface.get());
}

bool TidyFolderIcon::apply(const std::filesystem::path& folder, Workspace& workspace) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec) || workspace.hasCustomIcon(folder)) return false;
    auto icon = make();
    return icon && workspace.setCustomIcon(folder, *icon);
}

}  // namespace nivora
