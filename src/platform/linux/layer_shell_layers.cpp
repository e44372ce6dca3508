#include "platform/linux/layer_shell_layers.hpp"

#include <gtk-layer-shell/gtk-layer-shell.h>
#include <gtk/gtk.h>

#include <cmath>
#include <utility>

namespace nivora {
namespace {

constexpr GtkLayerShellEdge kEdges[] = {GTK_LAYER_SHELL_EDGE_LEFT, GTK_LAYER_SHELL_EDGE_RIGHT,
                                        GTK_LAYER_SHELL_EDGE_TOP, GTK_LAYER_SHELL_EDGE_BOTTOM};

// GDK's monitor under the middle of a place, with its top left; none: the compositor chooses.
GdkMonitor* monitorUnder(const Rect& at, GdkRectangle& geometry) {
    GdkDisplay* display = gdk_display_get_default();
    const Point middle = at.centre();
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display, i);
        gdk_monitor_get_geometry(monitor, &geometry);
        if (Rect{double(geometry.x), double(geometry.y), double(geometry.width),
                 double(geometry.height)}
                .contains(middle))
            return monitor;
    }
    return nullptr;
}

GtkLayerShellLayer layerOf(DesktopLevel level) {
    switch (level) {
        case DesktopLevel::wallpaper:
            return GTK_LAYER_SHELL_LAYER_BACKGROUND;
        case DesktopLevel::icons:
        case DesktopLevel::overlay:
            return GTK_LAYER_SHELL_LAYER_BOTTOM;
        case DesktopLevel::panel:
            return GTK_LAYER_SHELL_LAYER_TOP;
    }
    return GTK_LAYER_SHELL_LAYER_BOTTOM;
}

const char* namespaceOf(DesktopLevel level) {
    switch (level) {
        case DesktopLevel::wallpaper:
            return "nivora-wallpaper";
        case DesktopLevel::icons:
            return "nivora-icons";
        case DesktopLevel::overlay:
            return "nivora-snow";
        case DesktopLevel::panel:
            return "nivora-panel";
    }
    return "nivora";
}

// Set on a panel-level window over a whole output (the shelf editor), which is that output's.
constexpr const char* kCoversOutput = "nivora-covers-output";

// The compositor closes a layer surface whose output went away; gtk-layer-shell then closes the
// window, which GTK would destroy under its owner. It is hidden instead: one of the output's
// own goes with it; a panel shows again where the compositor puts it.
gboolean surfaceClosed(GtkWidget* window, GdkEvent*, gpointer) {
    gtk_widget_hide(window);
    if (gtk_layer_get_layer(GTK_WINDOW(window)) != GTK_LAYER_SHELL_LAYER_TOP ||
        g_object_get_data(G_OBJECT(window), kCoversOutput))
        return TRUE;
    gtk_layer_set_monitor(GTK_WINDOW(window), nullptr);
    // Not if its owner destroys it first.
    constexpr const char* kShowing = "nivora-show-again";
    const guint showing = g_idle_add(
        [](gpointer closed) -> gboolean {
            g_object_steal_data(G_OBJECT(closed), kShowing);
            gtk_widget_show(GTK_WIDGET(closed));
            return G_SOURCE_REMOVE;
        },
        window);
    g_object_set_data_full(G_OBJECT(window), kShowing, GUINT_TO_POINTER(showing),
                           [](gpointer source) { g_source_remove(GPOINTER_TO_UINT(source)); });
    return TRUE;
}

// Holds the keyboard only until it comes: on demand again, a click elsewhere takes it away.
gboolean keyboardCame(GtkWidget* window, GdkEvent*, gpointer) {
    g_signal_handlers_disconnect_by_func(window, reinterpret_cast<gpointer>(&keyboardCame),
                                         nullptr);
    gtk_layer_set_keyboard_mode(GTK_WINDOW(window), GTK_LAYER_SHELL_KEYBOARD_MODE_ON_DEMAND);
    return FALSE;
}

// A layer surface is placed by its margins, not moved by the compositor: a panel's follow the
// pointer from a press on it until the button goes up.
constexpr const char* kGrip = "nivora-grip";
struct Grip {
    double x, y;  // window pixels, where the panel was taken
};

gboolean dragged(GtkWidget* panel, GdkEventMotion* motion, gpointer) {
    const auto* grip = static_cast<const Grip*>(g_object_get_data(G_OBJECT(panel), kGrip));
    if (!grip) return FALSE;
    GtkWindow* window = GTK_WINDOW(panel);
    for (auto [edge, by] : {std::pair{GTK_LAYER_SHELL_EDGE_LEFT, motion->x - grip->x},
                            std::pair{GTK_LAYER_SHELL_EDGE_TOP, motion->y - grip->y}})
        gtk_layer_set_margin(window, edge, gtk_layer_get_margin(window, edge) + int(by));
    return TRUE;
}

gboolean letGo(GtkWidget* panel, GdkEventButton*, gpointer) {
    g_object_set_data(G_OBJECT(panel), kGrip, nullptr);
    g_signal_handlers_disconnect_by_func(panel, reinterpret_cast<gpointer>(&dragged), nullptr);
    g_signal_handlers_disconnect_by_func(panel, reinterpret_cast<gpointer>(&letGo), nullptr);
    return FALSE;
}

}  // namespace

GtkWidget* LayerShellLayers::newWindow(const char* title, DesktopLevel level,
                                       const std::optional<Rect>& at, KeyboardUse keyboard) {
    GtkWidget* widget = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWindow* window = GTK_WINDOW(widget);
    gtk_window_set_title(window, title);
    gtk_window_set_decorated(window, FALSE);
    gtk_layer_init_for_window(window);
    gtk_layer_set_namespace(window, namespaceOf(level));
    gtk_layer_set_layer(window, layerOf(level));
    gtk_layer_set_keyboard_mode(window, keyboard == KeyboardUse::never
                                            ? GTK_LAYER_SHELL_KEYBOARD_MODE_NONE
                                            : GTK_LAYER_SHELL_KEYBOARD_MODE_ON_DEMAND);
    GdkRectangle output{};
    GdkMonitor* monitor = at ? monitorUnder(*at, output) : nullptr;
    if (monitor) gtk_layer_set_monitor(window, monitor);
    if (level == DesktopLevel::panel) {
        gtk_window_set_resizable(window, FALSE);  // the size of its content
        const Rect whole{double(output.x), double(output.y), double(output.width),
                         double(output.height)};
        if (at && monitor && *at == whole)
            g_object_set_data(G_OBJECT(widget), kCoversOutput, widget);
        // At its place on the output; unanchored, the compositor centres it.
        if (at && monitor) {
            gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_LEFT, TRUE);
            gtk_layer_set_anchor(window, GTK_LAYER_SHELL_EDGE_TOP, TRUE);
            gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_LEFT, int(at->x) - output.x);
            gtk_layer_set_margin(window, GTK_LAYER_SHELL_EDGE_TOP, int(at->y) - output.y);
        }
    } else {
        // The output's size, as the compositor tells it.
        for (auto edge : kEdges) gtk_layer_set_anchor(window, edge, TRUE);
        // Under the compositor's own panels, not pushed aside by them.
        gtk_layer_set_exclusive_zone(window, -1);
        if (at) gtk_window_set_default_size(window, int(at->width), int(at->height));
    }
    g_signal_connect(widget, "delete-event", G_CALLBACK(surfaceClosed), nullptr);
    if (level != DesktopLevel::panel && at) follow(widget, level, {at->x, at->y});
    if (keyboard == KeyboardUse::atOnce) {
        auto mapped = +[](GtkWidget* shown, GdkEvent*, gpointer self) -> gboolean {
            static_cast<LayerShellLayers*>(self)->takeKeyboard(shown);
            return FALSE;
        };
        g_signal_connect(widget, "map-event", G_CALLBACK(mapped), this);
    }
    return widget;
}

LayerShellLayers::~LayerShellLayers() {
    for (const Placed& p : placed_) g_signal_handlers_disconnect_by_data(p.window, this);
}

void LayerShellLayers::follow(GtkWidget* window, DesktopLevel level, Point origin) {
    placed_.push_back({window, level, origin});
    gtk_widget_add_events(window, GDK_POINTER_MOTION_MASK | GDK_LEAVE_NOTIFY_MASK);
    for (const char* name : {"motion-notify-event", "leave-notify-event"})
        g_signal_connect(window, name, G_CALLBACK(crossed), this);
    auto shown = +[](GtkWidget* own, GdkEvent*, gpointer self) -> gboolean {
        auto* layers = static_cast<LayerShellLayers*>(self);
        for (const Placed& p : layers->placed_)
            if (p.window == own) {
                layers->mapped(p);
                break;
            }
        return FALSE;
    };
    g_signal_connect(window, "map-event", G_CALLBACK(shown), this);
    auto destroyed = +[](GtkWidget* gone, gpointer self) {
        auto* layers = static_cast<LayerShellLayers*>(self);
        g_signal_handlers_disconnect_by_data(gone, layers);
        std::erase_if(layers->placed_, [&](const Placed& p) { return p.window == gone; });
    };
    g_signal_connect(window, "destroy", G_CALLBACK(destroyed), this);
}

void LayerShellLayers::mapped(const Placed& shown) {
    if (shown.level == DesktopLevel::wallpaper) return;
    // Below: the icons must be the newer; above: the snow.
    const DesktopLevel again =
        newer_ == NewerSurface::below ? DesktopLevel::icons : DesktopLevel::overlay;
    if (shown.level == again) return;
    for (const Placed& p : placed_) {
        if (p.level != again || !(p.origin == shown.origin) || !gtk_widget_get_mapped(p.window))
            continue;
        // Once this map's handlers have run.
        g_idle_add_full(
            G_PRIORITY_DEFAULT,
            [](gpointer window) -> gboolean {
                if (gtk_widget_get_mapped(GTK_WIDGET(window))) {
                    gtk_widget_hide(GTK_WIDGET(window));
                    gtk_widget_show(GTK_WIDGET(window));
                }
                return G_SOURCE_REMOVE;
            },
            g_object_ref(p.window), g_object_unref);
    }
}

gboolean LayerShellLayers::crossed(GtkWidget* window, GdkEvent* event, gpointer data) {
    auto* self = static_cast<LayerShellLayers*>(data);
    if (event->type == GDK_LEAVE_NOTIFY) {
        // Into another surface; a child window of this one leaves its parent "inferior".
        if (event->crossing.detail != GDK_NOTIFY_INFERIOR) self->pointer_.reset();
        return FALSE;
    }
    for (const Placed& p : self->placed_) {
        if (p.window != window) continue;
        // Relative to the surface, whichever child window the event came to.
        int x = 0, y = 0;
        gdk_window_get_device_position(gtk_widget_get_window(window), gdk_event_get_device(event),
                                       &x, &y, nullptr);
        self->pointer_ = Point{p.origin.x + x, p.origin.y + y};
    }
    if (auto moved = std::exchange(self->moved_, nullptr)) moved();
    return FALSE;
}

// Nowhere: not over the desktop.
Point LayerShellLayers::pointer() const {
    return pointer_.value_or(Point{std::nan(""), std::nan("")});
}

std::optional<std::vector<ListedWindow>> LayerShellLayers::windows() const {
    return std::vector<ListedWindow>{};
}

bool LayerShellLayers::onNextMove(std::function<void()> moved) {
    moved_ = std::move(moved);
    return true;
}

// The compositor gave it with the click.
void LayerShellLayers::keyboardOnClick(GtkWidget*, unsigned) {}

void LayerShellLayers::takeKeyboard(GtkWidget* window) {
    GtkWindow* w = GTK_WINDOW(window);
    if (gtk_window_is_active(w) ||
        gtk_layer_get_keyboard_mode(w) != GTK_LAYER_SHELL_KEYBOARD_MODE_ON_DEMAND)
        return;
    gtk_layer_set_keyboard_mode(w, GTK_LAYER_SHELL_KEYBOARD_MODE_EXCLUSIVE);
    g_signal_connect(window, "focus-in-event", G_CALLBACK(keyboardCame), nullptr);
}

unsigned long LayerShellLayers::keyboardHolder() {
    return 0;
}

void LayerShellLayers::giveKeyboardBack(unsigned long) {}

void LayerShellLayers::shapeInput(GtkWidget* window, const cairo_region_t* area) {
    if (GdkWindow* own = gtk_widget_get_window(window))
        gdk_window_input_shape_combine_region(own, area, 0, 0);
}

// Nothing lies below the desktop's surfaces that takes clicks.
bool LayerShellLayers::passDown(const GdkEventButton&) {
    return false;
}

void LayerShellLayers::beginMove(GtkWidget* window, const GdkEventButton& press) {
    if (!gtk_layer_get_anchor(GTK_WINDOW(window), GTK_LAYER_SHELL_EDGE_TOP)) return;  // centred
    g_object_set_data_full(G_OBJECT(window), kGrip, new Grip{press.x, press.y},
                           [](gpointer grip) { delete static_cast<Grip*>(grip); });
    gtk_widget_add_events(window, GDK_BUTTON1_MOTION_MASK | GDK_BUTTON_RELEASE_MASK);
    g_signal_connect(window, "motion-notify-event", G_CALLBACK(dragged), nullptr);
    g_signal_connect(window, "button-release-event", G_CALLBACK(letGo), nullptr);
}

}  // namespace nivora
