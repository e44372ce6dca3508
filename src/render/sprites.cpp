/*
 * Paints small sprite pictures with Cairo and converts them to the renderer's byte order. The
 * public functions pass a drawing callback to drawPicture, which owns the surface, runs the
 * callback, checks the context's status and unpacks the pixel words into RGBA. The painters mostly
 * set up a transform or a clip and then pour a gradient through it. Transforms and clips pile up
 * on the context, so the atlas brackets each cell with a save and a restore.
 */
#include "render/sprites.hpp"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <memory>

namespace nivora {
namespace {

struct Rgb {
    double r, g, b;  // 0...255
};

// The position runs from 0 to 1 along the gradient; the colour stays in 0...255 and is divided
// down only when it is handed to Cairo.
struct Stop {
    double at;
    Rgb colour;
    double alpha;
};

constexpr Rgb kWhite{255, 255, 255};

using Colours = std::array<Rgb, 8>;

constexpr Colours kGlitter{{{255, 228, 160},
                            {255, 255, 255},
                            {255, 214, 140},
                            {220, 236, 255},
                            {255, 240, 200},
                            {255, 255, 255},
                            {255, 222, 150},
                            {230, 240, 255}}};
constexpr Colours kPetals{{{255, 200, 218},
                           {250, 180, 206},
                           {255, 222, 232},
                           {244, 168, 198},
                           {255, 210, 224},
                           {252, 190, 212},
                           {255, 230, 238},
                           {246, 176, 204}}};
constexpr Colours kLeaves{{{196, 88, 36},
                           {224, 140, 40},
                           {204, 168, 52},
                           {150, 74, 34},
                           {214, 104, 40},
                           {178, 60, 36},
                           {232, 178, 64},
                           {120, 84, 40}}};

// Rounded to the nearest integer, halves away from zero.
double scaled(double v, double k) {
    return std::round(v * k);
}

void setColour(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r / 255, c.g / 255, c.b / 255, alpha);
}

void addStops(cairo_pattern_t* p, std::initializer_list<Stop> stops) {
    for (const Stop& s : stops) {
        cairo_pattern_add_color_stop_rgba(p, s.at, s.colour.r / 255, s.colour.g / 255,
                                          s.colour.b / 255, s.alpha);
    }
}

// Paints a gradient over the current clip. Not extended: nothing beyond its ends.
void paint(cairo_t* cr, cairo_pattern_t* p, std::initializer_list<Stop> stops, bool extended) {
    addStops(p, stops);
    cairo_pattern_set_extend(p, extended ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // The context took its own reference in cairo_set_source, so this drops the caller's. A
    // pattern passed to paint is therefore given up and must not be used afterwards.
    cairo_pattern_destroy(p);
}

void radial(cairo_t* cr, double x0, double y0, double r0, double x1, double y1, double r1,
            std::initializer_list<Stop> stops) {
    paint(cr, cairo_pattern_create_radial(x0, y0, r0, x1, y1, r1), stops, false);
}

void linear(cairo_t* cr, double x0, double y0, double x1, double y1,
            std::initializer_list<Stop> stops, bool extended) {
    paint(cr, cairo_pattern_create_linear(x0, y0, x1, y1), stops, extended);
}

// A quadratic curve from the current point, as Cairo's cubic.
void quadTo(cairo_t* cr, double qx, double qy, double x, double y) {
    double x0, y0;
    cairo_get_current_point(cr, &x0, &y0);
    // Each control point of the cubic lies two thirds of the way from an end to the quadratic's
    // control point. The raindrop's foot, from (10, 124) by (8, 128) to (6, 124), gets about
    // (8.67, 126.67) and (7.33, 126.67).
    cairo_curve_to(cr, x0 + 2.0 / 3 * (qx - x0), y0 + 2.0 / 3 * (qy - y0), x + 2.0 / 3 * (qx - x),
                   y + 2.0 / 3 * (qy - y), x, y);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void glitterCell(cairo_t* cr, Rgb c) {
    // A 64-unit design doubled to fill the 128-pixel cell: the glow's radius of 30 becomes 60
    // pixels around the centre, which leaves 4 pixels clear on each side.
    cairo_scale(cr, 2, 2);
    radial(cr, 32, 32, 0, 32, 32, 30, {{0, c, 0.95}, {0.18, c, 0.45}, {1, c, 0}});
    setColour(cr, c, 0.8);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    line(cr, 32, 6, 32, 58);
    line(cr, 6, 32, 58, 32);
}

void petalCell(cairo_t* cr, Rgb c) {
    cairo_scale(cr, 2, 2);
    // With the origin in the cell's centre the outline is mirrored about x = 0: its point is at
    // the bottom, and the quadratic curve cuts the notch at the top.
    cairo_translate(cr, 32, 32);
    cairo_move_to(cr, 0, 24);
    cairo_curve_to(cr, -26, 10, -22, -22, -4, -26);
    quadTo(cr, 0, -20, 4, -26);
    cairo_curve_to(cr, 22, -22, 26, 10, 0, 24);
    cairo_close_path(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr);
    // Green is cut hardest, so the shaded side shifts in hue as well as darkening: {255, 200, 218}
    // becomes {219, 156, 187}.
    const Rgb deep{scaled(c.r, 0.86), scaled(c.g, 0.78), scaled(c.b, 0.86)};
    linear(cr, -20, -20, 20, 20, {{0, kWhite, 0.95}, {0.35, c, 0.95}, {1, deep, 0.95}}, true);
}

// Only traces the outline. Clipping and stroking both use up the path, so leafCell calls this once
// for each.
void leafPath(cairo_t* cr, bool lobed) {
    cairo_new_path(cr);
    if (!lobed) {
        cairo_move_to(cr, 0, -38);
        cairo_curve_to(cr, 26, -26, 28, 14, 0, 34);
        cairo_curve_to(cr, -28, 14, -26, -26, 0, -38);
    } else {
        // Runs from the tip down the right side to (0, 36) and back up the left as its mirror
        // image, so a point that moves needs its partner moved too.
        static constexpr double points[][2] = {
            {0, -38}, {8, -22}, {24, -26}, {18, -10}, {34, -4},  {16, 6},    {20, 24},   {4, 18},
            {0, 36},  {-4, 18}, {-20, 24}, {-16, 6},  {-34, -4}, {-18, -10}, {-24, -26}, {-8, -22}};
        cairo_move_to(cr, points[0][0], points[0][1]);
        for (std::size_t i = 1; i < std::size(points); ++i) {
            cairo_line_to(cr, points[i][0], points[i][1]);
        }
    }
    cairo_close_path(cr);
}

void leafCell(cairo_t* cr, Rgb c, bool lobed) {
    // A 96-unit design scaled to 128 pixels. The order counts: the shift to the centre is in
    // scaled units, and the tilt, anticlockwise on the screen, then turns about that centre.
    cairo_scale(cr, 4.0 / 3, 4.0 / 3);
    cairo_translate(cr, 48, 48);
    cairo_rotate(cr, -0.4);

    // The clip has to be gone before the outline is stroked, or it would cut away the outer half
    // of the line.
    cairo_save(cr);
    leafPath(cr, lobed);
    cairo_clip(cr);
    // The cap matters for the brighter leaves: a red of 232 would otherwise reach 266.
    const Rgb light{std::min(c.r + 34, 255.0), std::min(c.g + 30, 255.0),
                    std::min(c.b + 20, 255.0)};
    const Rgb dark{scaled(c.r, 0.72), scaled(c.g, 0.68), scaled(c.b, 0.7)};
    linear(cr, -30, -30, 30, 30, {{0, light, 1}, {1, dark, 1}}, true);
    cairo_restore(cr);

    leafPath(cr, lobed);
    setColour(cr, {scaled(c.r, 0.5), scaled(c.g, 0.45), scaled(c.b, 0.45)}, 0.8);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);

    setColour(cr, {scaled(c.r, 0.55), scaled(c.g, 0.5), scaled(c.b, 0.5)}, 0.7);
    line(cr, 0, -30, 0, 38);
    // line strokes at once, so this width applies to the stalk alone; the vein before it still has
    // the outline's 1.2.
    cairo_set_line_width(cr, 2);
    line(cr, 0, 36, 2, 46);
}

// Three layers blend over one another: a faint body, a ring that peaks near radius 53 (46 + 0.6 x
// 12), and a tilted highlight. Each has its own save and restore, so that its clip does not narrow
// the next layer.
void bubbleCell(cairo_t* cr) {
    cairo_save(cr);
    circle(cr, 64, 64, 58);
    cairo_clip(cr);
    radial(cr, 54, 50, 4, 64, 64, 58,
           {{0, {215, 238, 255}, 0.16},
            {0.78, {165, 212, 255}, 0.12},
            {0.93, {190, 230, 255}, 0.42},
            {1, {190, 230, 255}, 0}});
    cairo_restore(cr);

    cairo_save(cr);
    circle(cr, 64, 64, 58);
    cairo_clip(cr);
    radial(cr, 64, 64, 46, 64, 64, 58,
           {{0, {210, 236, 255}, 0}, {0.6, {215, 240, 255}, 0.55}, {1, {210, 236, 255}, 0}});
    cairo_restore(cr);

    cairo_save(cr);
    cairo_translate(cr, 44, 38);
    cairo_rotate(cr, -0.6);
    // This inner save covers the squashing only. The path is not part of Cairo's saved state, so
    // the 14 by 8 ellipse survives the restore and becomes the clip, while the gradient through it
    // stays round.
    cairo_save(cr);
    cairo_scale(cr, 14, 8);
    circle(cr, 0, 0, 1);
    cairo_restore(cr);
    cairo_clip(cr);
    radial(cr, 0, 0, 0, 0, 0, 14, {{0, kWhite, 0.9}, {1, kWhite, 0}});
    cairo_restore(cr);
}

// Draws on a cleared width x height canvas (x right, y down) and returns its pixels.
std::optional<RgbaPicture> drawPicture(int width, int height,
                                       const std::function<void(cairo_t*)>& draw) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return std::nullopt;
    cairo_t* cr = cairo_create(surface.get());
    draw(cr);
    // Cairo keeps the first error in the context, so one check covers the whole drawing; it has to
    // be read before the context is destroyed.
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    if (!ok) return std::nullopt;
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(surface.get());

    // Cairo keeps premultiplied ARGB in native 32-bit words.
    RgbaPicture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    // Cairo may pad its rows, so reading goes by its stride while the output is written without
    // gaps.
    const int stride = cairo_image_surface_get_stride(surface.get());
    std::uint8_t* out = picture.rgba.data();
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Taking the pixel as a whole word makes the shifts independent of the machine's byte
            // order. The word 0x80402010 comes out as the bytes 40, 20, 10, 80: red, green, blue,
            // alpha.
            std::uint32_t px;
            std::memcpy(&px, data + std::size_t(y) * stride + std::size_t(x) * 4, 4);
            *out++ = (px >> 16) & 0xff;
            *out++ = (px >> 8) & 0xff;
            *out++ = px & 0xff;
            *out++ = px >> 24;
        }
    }
    return picture;
}

}  // namespace

std::optional<RgbaPicture> drawAtlas(std::string_view kind) {
    return drawPicture(1024, 128, [kind](cairo_t* cr) {
        for (int i = 0; i < 8; ++i) {
            cairo_save(cr);
            // Cell 3 starts at x = 384. Without the restore at the end of the round, the next cell
            // would inherit this one's scale and clip.
            cairo_translate(cr, 128 * i, 0);
            if (kind == "glitter") {
                glitterCell(cr, kGlitter[i]);
            } else if (kind == "petals") {
                petalCell(cr, kPetals[i]);
            } else if (kind == "leaves") {
                // Odd cells get the lobed outline and even ones the smooth one, so the atlas holds
                // four of each.
                leafCell(cr, kLeaves[i], i % 2 == 1);
            } else {
                bubbleCell(cr);
            }
            cairo_restore(cr);
        }
    });
}

std::optional<RgbaPicture> drawRaindrop() {
    // The clip is a narrow streak, pointed at the top and about 4 pixels wide at its rounded foot;
    // the gradient fades it in from nothing at the top.
    return drawPicture(16, 128, [](cairo_t* cr) {
        cairo_move_to(cr, 8, 2);
        cairo_line_to(cr, 10, 124);
        quadTo(cr, 8, 128, 6, 124);
        cairo_close_path(cr);
        cairo_clip(cr);
        linear(cr, 0, 0, 0, 128,
               {{0, {205, 222, 248}, 0}, {0.55, {205, 222, 248}, 0.55}, {1, {240, 247, 255}, 1}},
               false);
    });
}

std::optional<RgbaPicture> drawLightDisc() {
    return drawPicture(128, 128, [](cairo_t* cr) {
        // The alpha dips towards 0.82 and rises again at 0.94, about 58 pixels out, which gives
        // the disc a brighter rim before it fades to nothing 2 pixels inside the picture's edge.
        radial(cr, 64, 64, 0, 64, 64, 62,
               {{0, {255, 214, 150}, 0.55},
                {0.82, {255, 190, 110}, 0.48},
                {0.94, {255, 214, 150}, 0.75},
                {1, {255, 190, 110}, 0}});
    });
}

}  // namespace nivora
