#include "platform/linux/gtk_overlay_windows.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cmath>
#include <vector>

#include "base/log.hpp"

namespace nivora {
namespace {

const Log log{"overlay"};

// A reparenting window manager (Openbox) frames the window without copying its input shape: the
// frame would take the clicks meant for the icons below.
void shapeFrame(GdkWindow* own, const cairo_region_t* shape) {
    Display* x = GDK_WINDOW_XDISPLAY(own);
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(x, GDK_WINDOW_XID(own), &root, &parent, &children, &count)) return;
    if (children) XFree(children);
    if (!parent || parent == root) return;
    std::vector<XRectangle> boxes;
    for (int i = 0; i < cairo_region_num_rectangles(shape); ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(shape, i, &r);
        boxes.push_back({short(r.x), short(r.y), static_cast<unsigned short>(r.width),
                         static_cast<unsigned short>(r.height)});
    }
    GdkDisplay* display = gdk_window_get_display(own);
    gdk_x11_display_error_trap_push(display);  // the frame may go at any time
    XShapeCombineRectangles(x, parent, ShapeInput, 0, 0, boxes.data(), int(boxes.size()), ShapeSet,
                            Unsorted);
    gdk_x11_display_error_trap_pop_ignored(display);
}

}  // namespace

GtkOverlayWindow::GtkOverlayWindow(GtkWebViewFactory& engine, DesktopStacking& stacking,
                                   const Screen& screen)
    : engine_(engine), stacking_(stacking), window_(newDesktopWindow("Nivora snow", screen.frame)) {
    GtkWindow* window = GTK_WINDOW(window_);
    gtk_window_set_accept_focus(window, FALSE);
    if (GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window_)))
        gtk_widget_set_visual(window_, rgba);
    gtk_widget_set_app_paintable(window_, TRUE);
    auto clear = +[](GtkWidget*, cairo_t* cr, gpointer) -> gboolean {
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
        cairo_paint(cr);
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
    stacking_.remove(window_);
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
}

void GtkOverlayWindow::show() {
    if (!gtk_widget_get_visible(window_)) stacking_.add(window_, DesktopLevel::overlay);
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
        if (event->type == GDK_BUTTON_PRESS && event->button == 1 && overlay->click_)
            overlay->click_();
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
    GdkWindow* own = gtk_widget_get_window(window_);
    if (!own) return;
    cairo_region_t* shape = cairo_region_create();
    if (area_) {
        const cairo_rectangle_int_t box{int(std::floor(area_->x)), int(std::floor(area_->y)),
                                        int(std::ceil(area_->width)) + 1,
                                        int(std::ceil(area_->height)) + 1};
        cairo_region_union_rectangle(shape, &box);
    }
    gdk_window_input_shape_combine_region(own, shape, 0, 0);
    shapeFrame(own, shape);
    cairo_region_destroy(shape);
}

void GtkOverlayWindow::onClick(std::function<void()> handler) {
    click_ = std::move(handler);
}

// A clear window shows nothing without a compositing manager, so no page (and no web process)
// is made for it; the windows are built again when one starts.
std::unique_ptr<OverlayWindow> GtkOverlayWindows::create(const Screen& screen) {
    if (!gdk_screen_is_composited(gdk_screen_get_default())) {
        log.warning("No compositing manager runs: the snow over the icons is not shown",
                    "no-compositor");
        return nullptr;
    }
    return std::make_unique<GtkOverlayWindow>(engine_, stacking_, screen);
}

}  // namespace nivora
