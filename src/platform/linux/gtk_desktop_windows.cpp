#include "platform/linux/gtk_desktop_windows.hpp"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include "platform/linux/gl_gpu.hpp"

namespace nivora {
GtkDesktopWindow::GtkDesktopWindow(GtkWebViewFactory& engine, X11WindowStack& stack,
                                   const Screen& screen, DesktopStacking* stacking)
    : engine_(engine),
      stack_(stack),
      stacking_(stacking),
      window_(newDesktopWindow("Nivora", displayRect(screen.frame))) {
    GtkWindow* window = GTK_WINDOW(window_);
    gtk_window_set_accept_focus(window, FALSE);
    // Black until something draws.
    GtkCssProvider* css = gtk_css_provider_new();
    gtk_css_provider_load_from_data(css, "window { background-color: black; }", -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(window_), GTK_STYLE_PROVIDER(css),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    g_object_unref(css);
    cairo_region_t* nothing = cairo_region_create();
    gtk_widget_input_shape_combine_region(window_, nothing);
    cairo_region_destroy(nothing);

    gtk_widget_add_events(window_, GDK_VISIBILITY_NOTIFY_MASK);
    auto visibility = +[](GtkWidget*, GdkEventVisibility* event, gpointer self) -> gboolean {
        auto* desktopWindow = static_cast<GtkDesktopWindow*>(self);
        desktopWindow->obscured_ = event->state == GDK_VISIBILITY_FULLY_OBSCURED;
        desktopWindow->reportOcclusion();
        return FALSE;
    };
    g_signal_connect(window_, "visibility-notify-event", G_CALLBACK(visibility), this);
    const GdkRectangle at = displayRect(screen.frame);
    watch_ = stack_.watch({double(at.x), double(at.y), double(at.width), double(at.height)},
                          [this](bool covered) {
                              covered_ = covered;
                              reportOcclusion();
                          });
}

void GtkDesktopWindow::reportOcclusion() {
    if (occlusion_) occlusion_(obscured_ || covered_);
}

GtkDesktopWindow::~GtkDesktopWindow() {
    stack_.unwatch(watch_);
    if (stacking_) stacking_->remove(window_);
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
}

void GtkDesktopWindow::orderFront() {
    if (stacking_ && !gtk_widget_get_visible(window_))
        stacking_->add(window_, DesktopLevel::wallpaper);
    gtk_widget_show(window_);
    // Input shapes set before mapping are not always kept by window managers.
    cairo_region_t* nothing = cairo_region_create();
    gdk_window_input_shape_combine_region(gtk_widget_get_window(window_), nothing, 0, 0);
    cairo_region_destroy(nothing);
}

void GtkDesktopWindow::orderOut() {
    gtk_widget_hide(window_);
}

Expected<std::unique_ptr<Gpu>> GtkDesktopWindow::makeGpu() {
    GdkDisplay* display = gdk_display_get_default();
    if (!GDK_IS_X11_DISPLAY(display)) return fail("the display is not X11");
    Display* x = gdk_x11_display_get_xdisplay(display);
    // The window takes the visual of an EGL config before it exists on the server.
    const auto wanted = EglContext::x11Visual(x);
    if (!wanted) return fail(wanted.error().text);
    GdkVisual* visual =
        gdk_x11_screen_lookup_visual(gdk_display_get_default_screen(display), wanted->visualId);
    if (!visual) return fail("the EGL visual is not on the screen");
    gtk_widget_set_visual(window_, visual);
    // OpenGL owns every pixel; GTK must not paint over them.
    gtk_widget_set_app_paintable(window_, TRUE);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_widget_set_double_buffered(window_, FALSE);
    G_GNUC_END_IGNORE_DEPRECATIONS
    gtk_widget_realize(window_);
    GdkWindow* own = gtk_widget_get_window(window_);
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_set_background_pattern(own, nullptr);
    G_GNUC_END_IGNORE_DEPRECATIONS
    auto context = EglContext::onX11Window(x, gdk_x11_window_get_xid(own));
    if (!context) return fail(context.error().text);
    std::unique_ptr<Gpu> gpu = std::make_unique<GlGpu>(std::move(*context));
    if (!gpu->info()) return fail("the OpenGL context answers nothing");
    return gpu;
}

std::unique_ptr<WebView> GtkDesktopWindow::makeWebView() {
    auto view = engine_.createView(WebViewOptions{});
    gtk_container_add(GTK_CONTAINER(window_), view->widget());
    gtk_widget_show(view->widget());
    return view;
}

void GtkDesktopWindow::onOcclusionChange(std::function<void(bool occluded)> handler) {
    occlusion_ = std::move(handler);
}

std::unique_ptr<DesktopWindow> GtkDesktopWindows::create(const Screen& screen) {
    return std::make_unique<GtkDesktopWindow>(engine_, stack_, screen, stacking_);
}

}  // namespace nivora
