/*
 * Makes the program's dark panel windows and styles what is in them. A panel gets its window from
 * DesktopLayers, a style class that the screen-wide style sheet matches, and a draw handler that
 * paints the backdrop before the children. The sheet applies only while a PanelStyleSheet lives.
 * Sizes go through panelScale, so corners and text grow together with the font resolution, and
 * paintNow redraws a panel without waiting for GTK's own paint cycle.
 */
#include "platform/linux/gtk_panel_window.hpp"

#include <gtk/gtk.h>

#include <algorithm>

#include "base/cairo_picture.hpp"

namespace nivora {
namespace {

// Buttons in the panels' own colours: GTK themes would draw light buttons on the dark glass.
constexpr const char* kStyle = R"(
.nivora-panel button {
  background-image: none; background-color: rgba(255, 255, 255, 0.14); box-shadow: none;
  border: 1px solid rgba(255, 255, 255, 0.20); border-radius: 7px; padding: 0 10px;
  text-shadow: none; -gtk-icon-shadow: none; outline-color: rgba(120, 170, 255, 0.9);
}
.nivora-panel button:hover { background-color: rgba(255, 255, 255, 0.22); }
.nivora-panel button:active { background-color: rgba(255, 255, 255, 0.30); }
.nivora-panel button.default { background-color: #2f74e8; border-color: #4b8af0; }
.nivora-panel button.default:hover { background-color: #3b82f6; }
.nivora-panel button:focus { border-color: rgba(140, 185, 255, 0.95); }
.nivora-panel button.close { border-radius: 11px; padding: 0; min-width: 0; min-height: 0; }
.nivora-panel entry {
  background-image: none; background-color: rgba(0, 0, 0, 0.35); color: white;
  caret-color: white; border: 1px solid rgba(255, 255, 255, 0.25); border-radius: 5px;
  box-shadow: none;
}
)";

// Corner radius in pixels, already scaled; owned by the "draw" connection and freed with it.
struct Backdrop {
    double radius;
};

// The dark glass: rounded and see-through under a compositor, plain and square without one.
// Asked at each paint: the compositor may have stopped since the window was made, and then its
// clear corners would show black.
gboolean drawBackdrop(GtkWidget* window, cairo_t* cr, gpointer data) {
    const auto* backdrop = static_cast<const Backdrop*>(data);
    GdkScreen* screen = gtk_widget_get_screen(window);
    // Both are needed: a window made while no compositor ran keeps its opaque visual even if one
    // starts later, and an ARGB window outlives a compositor that stops.
    const bool translucent = gtk_widget_get_visual(window) == gdk_screen_get_rgba_visual(screen) &&
                             gdk_screen_is_composited(screen);
    const double w = gtk_widget_get_allocated_width(window);
    const double h = gtk_widget_get_allocated_height(window);
    cairo_save(cr);
    // The whole surface is cleared first, alpha included, so that nothing but transparency is left
    // outside the rounded corners. OVER is then restored to blend the glass and its border.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    const double radius = translucent ? backdrop->radius : 0;
    // The half-pixel inset keeps the 1-pixel border sharp: at width 200 the path runs from 0.5 to
    // 199.5, so the stroke fills exactly columns 0 and 199.
    roundedRect(cr, 0.5, 0.5, w - 1, h - 1, radius);
    cairo_set_source_rgba(cr, 0.11, 0.12, 0.15, translucent ? 0.86 : 1.0);
    // Keeps the path, which the border stroke below uses again.
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.16);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
    return FALSE;  // the children draw on top
}

}  // namespace

// Needs GTK to be initialised, since it asks for the default screen. Application priority ranks
// above the theme, so these rules win over the theme's buttons and entries.
PanelStyleSheet::PanelStyleSheet() : provider_(gtk_css_provider_new()) {
    gtk_css_provider_load_from_data(provider_, kStyle, -1, nullptr);
    gtk_style_context_add_provider_for_screen(gdk_screen_get_default(),
                                              GTK_STYLE_PROVIDER(provider_),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

// The screen holds its own reference to the provider, so dropping ours alone would leave the style
// in force.
PanelStyleSheet::~PanelStyleSheet() {
    gtk_style_context_remove_provider_for_screen(gdk_screen_get_default(),
                                                 GTK_STYLE_PROVIDER(provider_));
    g_object_unref(provider_);
}

GtkWidget* makePanelWindow(DesktopLayers& layers, KeyboardUse keyboard, double radius,
                           const std::optional<Rect>& at) {
    GtkWidget* window = layers.newWindow("Nivora", DesktopLevel::panel, at, keyboard);
    // The type hint tells the window manager how to treat the panel, and must be set before the
    // window is mapped. A panel that never takes the keyboard is announced as a notification, the
    // others as dialogs.
    gtk_window_set_type_hint(GTK_WINDOW(window), keyboard == KeyboardUse::never
                                                     ? GDK_WINDOW_TYPE_HINT_NOTIFICATION
                                                     : GDK_WINDOW_TYPE_HINT_DIALOG);

    GdkScreen* screen = gtk_widget_get_screen(window);
    GdkVisual* rgba = gdk_screen_get_rgba_visual(screen);
    // Chosen once, before the window is realized; without a compositor the panel keeps the default
    // visual and is drawn opaque.
    if (rgba && gdk_screen_is_composited(screen)) gtk_widget_set_visual(window, rgba);
    gtk_widget_set_app_paintable(window, TRUE);
    gtk_style_context_add_class(gtk_widget_get_style_context(window), "nivora-panel");
    // Scaled at creation: a later change of the font resolution does not alter this panel's
    // corners.
    auto* backdrop = new Backdrop{radius * panelScale()};
    g_signal_connect_data(
        window, "draw", G_CALLBACK(drawBackdrop), backdrop,
        [](gpointer data, GClosure*) { delete static_cast<Backdrop*>(data); }, GConnectFlags(0));
    auto composited = +[](GdkScreen*, gpointer shown) { paintNow(GTK_WIDGET(shown)); };
    // The screen outlives the panels, so the handler is tied to the window and goes away with it.
    g_signal_connect_object(screen, "composited-changed", G_CALLBACK(composited), window,
                            GConnectFlags(0));
    return window;
}

// GTK paints at a priority below the program's timers; while the globe's frames keep the loop
// busy (a software renderer on a large screen) that paint never comes, so panels paint at once.
void paintNow(GtkWidget* window) {
    // Does nothing until the window is realized and mapped, so it may be called at any point in a
    // panel's life.
    GdkWindow* w = gtk_widget_get_window(window);
    if (!w || !gtk_widget_get_mapped(window)) return;
    // Sized now if it waits for it: a layer surface maps before the compositor's configure.
    gtk_container_check_resize(GTK_CONTAINER(window));
    // Read after the resize check, so that the region covers the new size.
    const cairo_rectangle_int_t all{0, 0, gtk_widget_get_allocated_width(window),
                                    gtk_widget_get_allocated_height(window)};
    cairo_region_t* region = cairo_region_create_rectangle(&all);
    GdkDrawingContext* context = gdk_window_begin_draw_frame(w, region);
    gtk_widget_draw(window, gdk_drawing_context_get_cairo_context(context));
    gdk_window_end_draw_frame(w, context);
    cairo_region_destroy(region);
    // GDK otherwise sends its queued requests when the main loop is about to wait, which a busy
    // loop may not do for some time.
    gdk_display_flush(gdk_window_get_display(w));
}

// Font resolution relative to 96 dpi, kept between 1 and 4: 144 gives 1.5, 72 gives 1 and 480
// gives 4 rather than 5. GDK reports -1 when no resolution is set, which counts as 1.
double panelScale() {
    const double dpi = gdk_screen_get_resolution(gdk_screen_get_default());
    return dpi > 0 ? std::clamp(dpi / 96.0, 1.0, 4.0) : 1.0;
}

void stylePanelText(GtkWidget* label, double points, int weight, PanelTone tone) {
    struct Rgba {
        guint16 r, g, b, a;
    };
    // Red, green, blue and alpha in Pango's 16-bit range; 0x9fff is about 62% opaque. The tone's
    // value is the index, so the rows must stay in PanelTone's order and a new tone needs its own
    // row.
    static constexpr Rgba tones[] = {{0xffff, 0xffff, 0xffff, 0xebff},
                                     {0xffff, 0xffff, 0xffff, 0x9fff},
                                     {0xffff, 0xffff, 0xffff, 0x6bff},
                                     {0xffff, 0x9f00, 0x0a00, 0xffff},
                                     {0xffff, 0xffff, 0xffff, 0xffff}};
    const Rgba& c = tones[int(tone)];
    PangoAttrList* attributes = pango_attr_list_new();
    // The size is absolute, in Pango units, so Pango does not apply the resolution a second time.
    // For example 13 points at 144 dpi are 13 × 1.5 = 19.5 pixels, or 19968 units.
    pango_attr_list_insert(attributes,
                           pango_attr_size_new_absolute(int(points * panelScale() * PANGO_SCALE)));
    pango_attr_list_insert(attributes, pango_attr_weight_new(PangoWeight(weight)));
    pango_attr_list_insert(attributes, pango_attr_foreground_new(c.r, c.g, c.b));
    // Pango's foreground colour has no alpha, so opacity is an attribute of its own.
    pango_attr_list_insert(attributes, pango_attr_foreground_alpha_new(c.a));
    // Replaces attributes set earlier, so a label can be restyled by calling this again. The label
    // takes its own reference to the list, and ours is dropped.
    gtk_label_set_attributes(GTK_LABEL(label), attributes);
    pango_attr_list_unref(attributes);
}

}  // namespace nivora
