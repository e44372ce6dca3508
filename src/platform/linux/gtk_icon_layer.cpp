#include "platform/linux/gtk_icon_layer.hpp"

#include <X11/Xlib.h>
#include <gdk/gdkkeysyms.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cmath>

namespace nivora {
namespace {

LayerKey keyOf(const GdkEventKey& key) {
    switch (key.keyval) {
        case GDK_KEY_Return:
        case GDK_KEY_KP_Enter:
            return LayerKey::open;
        case GDK_KEY_Delete:
        case GDK_KEY_KP_Delete:
            return LayerKey::remove;
        case GDK_KEY_Escape:
            return LayerKey::escape;
        case GDK_KEY_a:
        case GDK_KEY_A:
            return key.state & GDK_CONTROL_MASK ? LayerKey::selectAll : LayerKey::none;
        default:
            return LayerKey::none;
    }
}

}  // namespace

GtkIconLayerWindow::GtkIconLayerWindow(DesktopStacking& stacking, const Rect& frame)
    : stacking_(stacking), frame_(frame), window_(newDesktopWindow("Nivora desktop icons", frame)) {
    // Clear only under a compositing manager: without one the clear pixels of a window with
    // alpha show black. The layer is built again when compositing starts or stops.
    GdkScreen* screen = gtk_widget_get_screen(window_);
    GdkVisual* rgba = gdk_screen_get_rgba_visual(screen);
    if (rgba && gdk_screen_is_composited(screen)) gtk_widget_set_visual(window_, rgba);
    gtk_widget_set_app_paintable(window_, TRUE);
    gtk_widget_add_events(window_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON_RELEASE_MASK |
                                       GDK_POINTER_MOTION_MASK | GDK_KEY_PRESS_MASK |
                                       GDK_FOCUS_CHANGE_MASK | GDK_STRUCTURE_MASK);
    g_signal_connect(window_, "draw", G_CALLBACK(&GtkIconLayerWindow::draw), this);
    auto mapped = +[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
        static_cast<GtkIconLayerWindow*>(self)->paintNow();
        return FALSE;
    };
    g_signal_connect_after(window_, "map-event", G_CALLBACK(mapped), this);
    for (const char* name :
         {"button-press-event", "button-release-event", "motion-notify-event", "key-press-event"})
        g_signal_connect(window_, name, G_CALLBACK(&GtkIconLayerWindow::event), this);
}

GtkIconLayerWindow::~GtkIconLayerWindow() {
    stacking_.remove(window_);
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
}

void GtkIconLayerWindow::show(const LayerPicture& picture) {
    picture_ = picture;
    if (!gtk_widget_get_visible(window_)) {
        stacking_.add(window_, DesktopLevel::icons);
        gtk_widget_show(window_);
    }
    if (!gdk_screen_is_composited(gtk_widget_get_screen(window_))) cutToIcons();
    paintNow();
}

// Painted at once rather than on GTK's frame clock, whose idle-priority redraws wait behind a
// busy main loop (the globe's frame timer).
void GtkIconLayerWindow::paintNow() {
    GdkWindow* own = gtk_widget_get_window(window_);
    if (!own || !gdk_window_is_viewable(own)) return;
    const cairo_rectangle_int_t whole{0, 0, gdk_window_get_width(own), gdk_window_get_height(own)};
    cairo_region_t* region = cairo_region_create_rectangle(&whole);
    GdkDrawingContext* context = gdk_window_begin_draw_frame(own, region);
    draw(window_, gdk_drawing_context_get_cairo_context(context), this);
    gdk_window_end_draw_frame(own, context);
    cairo_region_destroy(region);
}

// With no compositing manager the layer has no alpha: it is cut down to the pixels the icons
// paint (and the band), so that the wallpaper shows everywhere else, around each icon too.
void GtkIconLayerWindow::cutToIcons() {
    cairo_surface_t* painted =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(frame_.width), int(frame_.height));
    cairo_t* cr = cairo_create(painted);
    painter_.paint(cr, picture_);
    cairo_destroy(cr);
    cairo_region_t* shape = gdk_cairo_region_create_from_surface(painted);
    cairo_surface_destroy(painted);
    if (picture_.band) {
        const Rect& r = *picture_.band;
        const cairo_rectangle_int_t band{int(r.x), int(r.y), int(std::ceil(r.width)) + 1,
                                         int(std::ceil(r.height)) + 1};
        cairo_region_union_rectangle(shape, &band);
    }
    gtk_widget_shape_combine_region(window_, shape);
    cairo_region_destroy(shape);
}

void GtkIconLayerWindow::onInput(std::function<void(const LayerInput&)> handler) {
    handler_ = std::move(handler);
}

gboolean GtkIconLayerWindow::draw(GtkWidget*, cairo_t* cr, gpointer data) {
    auto* self = static_cast<GtkIconLayerWindow*>(data);
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    self->painter_.paint(cr, self->picture_);
    return TRUE;
}

void GtkIconLayerWindow::send(LayerInput input) {
    if (handler_) handler_(input);
}

gboolean GtkIconLayerWindow::event(GtkWidget* widget, GdkEvent* e, gpointer data) {
    auto* self = static_cast<GtkIconLayerWindow*>(data);
    auto at = [&](double x, double y) { return Point{self->frame_.x + x, self->frame_.y + y}; };
    LayerInput input;
    switch (e->type) {
        case GDK_BUTTON_PRESS:
        case GDK_2BUTTON_PRESS:
        case GDK_BUTTON_RELEASE: {
            const GdkEventButton& b = e->button;
            if (b.button != 1) return FALSE;
            input.kind =
                e->type == GDK_BUTTON_RELEASE ? LayerInput::Kind::release : LayerInput::Kind::press;
            input.clicks = e->type == GDK_2BUTTON_PRESS ? 2 : 1;
            input.at = at(b.x, b.y);
            input.control = b.state & GDK_CONTROL_MASK;
            input.shift = b.state & GDK_SHIFT_MASK;
            if (e->type == GDK_BUTTON_PRESS) {
                // The keyboard comes to the desktop only by a click on it; focusing directly
                // (not through the window manager) never raises the layer.
                GdkWindow* own = gtk_widget_get_window(widget);
                gdk_x11_display_error_trap_push(gdk_window_get_display(own));
                XSetInputFocus(gdk_x11_display_get_xdisplay(gdk_window_get_display(own)),
                               gdk_x11_window_get_xid(own), RevertToParent, b.time);
                gdk_x11_display_error_trap_pop_ignored(gdk_window_get_display(own));
            }
            break;
        }
        case GDK_MOTION_NOTIFY:
            if (!(e->motion.state & GDK_BUTTON1_MASK)) return FALSE;
            input.kind = LayerInput::Kind::motion;
            input.at = at(e->motion.x, e->motion.y);
            break;
        case GDK_KEY_PRESS:
            input.kind = LayerInput::Kind::key;
            input.key = keyOf(e->key);
            if (input.key == LayerKey::none) return FALSE;
            break;
        default:
            return FALSE;
    }
    self->send(input);
    return TRUE;
}

std::unique_ptr<IconLayerWindow> GtkIconLayerWindows::create(const Screen& screen) {
    return std::make_unique<GtkIconLayerWindow>(stacking_, screen.frame);
}

}  // namespace nivora
