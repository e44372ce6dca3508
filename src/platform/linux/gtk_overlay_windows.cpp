/*
 * Keeps a clear window per screen that lets clicks through except in one optional rectangle. The
 * window is painted fully transparent and holds a web view, whose left presses are passed to the
 * click handler. The rectangle is remembered and applied anew whenever the window is realized,
 * mapped or shown, or the area changes, so it may be set at any time.
 */
#include "platform/linux/gtk_overlay_windows.hpp"

#include <gtk/gtk.h>

#include <cmath>

#include "base/log.hpp"

namespace nivora {
namespace {

const Log log{"overlay"};

}  // namespace

GtkOverlayWindow::GtkOverlayWindow(GtkWebViewFactory& engine, DesktopLayers& layers,
                                   const Screen& screen)
    : engine_(engine),
      layers_(layers),
      window_(layers.newWindow("Nivora snow", DesktopLevel::overlay, screen.frame,
                               KeyboardUse::never)) {
    // The visual has to be chosen before the window is realized; it gives the window the alpha
    // channel that the clearing below relies on.
    if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window_)))
        gtk_widget_set_visual(window_, rgba);
    gtk_widget_set_app_paintable(window_, TRUE);
    auto clear = +[](GtkWidget*, cairo_t* cr, gpointer) -> gboolean {
        // SOURCE replaces the pixels, alpha included; with the default OVER, painting a clear
        // colour would change nothing.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
        cairo_paint(cr);
        // Drawing goes on to the web view inside.
        return FALSE;
    };
    g_signal_connect(window_, "draw", G_CALLBACK(clear), nullptr);
    // Clicks pass through from the moment the window exists on the server.
    auto realized =
        +[](GtkWidget*, gpointer self) { static_cast<GtkOverlayWindow*>(self)->applyInputArea(); };
    g_signal_connect_after(window_, "realize", G_CALLBACK(realized), this);
    // Mapped, the window is in its window manager's frame, which is shaped too.
    auto mapped = +[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
        static_cast<GtkOverlayWindow*>(self)->applyInputArea();
        return FALSE;
    };
    g_signal_connect(window_, "map-event", G_CALLBACK(mapped), this);
}

GtkOverlayWindow::~GtkOverlayWindow() {
    // Destroying the window can still emit signals, and these handlers would call into an object
    // being torn down.
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
}

void GtkOverlayWindow::show() {
    gtk_widget_show(window_);
    // Input shapes set before mapping are not always kept by window managers.
    applyInputArea();
}

void GtkOverlayWindow::hide() {
    gtk_widget_hide(window_);
}

std::unique_ptr<WebView> GtkOverlayWindow::makeWebView() {
    auto view = engine_.createView(WebViewOptions{.transparent = true});
    auto pressed = +[](GtkWidget*, GdkEventButton* event, gpointer self) -> gboolean {
        auto* overlay = static_cast<GtkOverlayWindow*>(self);
        // GTK sends a double click as two plain presses and an extra double-press event through
        // this same signal; without the type check it would count three times.
        if (event->type == GDK_BUTTON_PRESS && event->button == 1 && overlay->click_)
            overlay->click_();
        // The press goes on to the page as well.
        return FALSE;
    };
    gtk_widget_add_events(view->widget(), GDK_BUTTON_PRESS_MASK);
    g_signal_connect(view->widget(), "button-press-event", G_CALLBACK(pressed), this);
    gtk_container_add(GTK_CONTAINER(window_), view->widget());
    gtk_widget_show(view->widget());
    return view;
}

void GtkOverlayWindow::setInputArea(const std::optional<Rect>& area) {
    area_ = area;
    applyInputArea();
}

void GtkOverlayWindow::applyInputArea() {
    // Before realization there is no server window to shape; the area stays in area_ and the
    // "realize" handler applies it.
    if (!gtk_widget_get_realized(window_)) return;
    cairo_region_t* shape = cairo_region_create();
    if (area_) {
        // Whole pixels that cover the area, relative to the window. The added 1 makes up for
        // rounding the left edge down: x 10.6 and width 40 end at 50.6, but 10 + 40 would stop at
        // 50, while 10 + 41 reaches 51.
        const cairo_rectangle_int_t box{int(std::floor(area_->x)), int(std::floor(area_->y)),
                                        int(std::ceil(area_->width)) + 1,
                                        int(std::ceil(area_->height)) + 1};
        cairo_region_union_rectangle(shape, &box);
    }
    // With no area set the region is empty, so the window takes no clicks at all.
    layers_.shapeInput(window_, shape);
    cairo_region_destroy(shape);
}

void GtkOverlayWindow::onClick(std::function<void()> handler) {
    click_ = std::move(handler);
}

// A clear window shows nothing without a compositing manager, so no page (and no web process)
// is made for it; the windows are built again when one starts.
std::unique_ptr<OverlayWindow> GtkOverlayWindows::create(const Screen& screen) {
    // Null is an ordinary result that callers must expect for a screen.
    if (!gdk_screen_is_composited(gdk_screen_get_default())) {
        log.warning("No compositing manager runs: the snow over the icons is not shown",
                    "no-compositor");
        return nullptr;
    }
    return std::make_unique<GtkOverlayWindow>(engine_, layers_, screen);
}

}  // namespace nivora
