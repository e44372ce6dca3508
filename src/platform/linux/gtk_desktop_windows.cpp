#include "platform/linux/gtk_desktop_windows.hpp"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <array>

#include "platform/linux/gl_gpu.hpp"

namespace nivora {
namespace {

// Each level of a channel as the bits its mask picks in a 32-bit pixel.
std::array<std::uint32_t, 256> channelBits(unsigned long mask) {
    std::array<std::uint32_t, 256> bits{};
    if (mask == 0) return bits;
    const int shift = __builtin_ctzl(mask);
    const unsigned long top = mask >> shift;
    for (unsigned level = 0; level < 256; ++level)
        bits[level] = std::uint32_t(((level * top + 127) / 255) << shift);
    return bits;
}

// Each RGBA quad in place as a 32-bit pixel of the server's layout for this visual; the bits
// outside the colour (a depth-32 visual's alpha) all set, so a compositor takes it as opaque.
// In place: a fresh screen-sized buffer costs more in page faults than the conversion.
void toServerPixels(std::vector<std::uint8_t>& rgba, Visual* visual, int depth) {
    const auto red = channelBits(visual->red_mask), green = channelBits(visual->green_mask),
               blue = channelBits(visual->blue_mask);
    const unsigned long colour = visual->red_mask | visual->green_mask | visual->blue_mask;
    const std::uint32_t rest =
        std::uint32_t((depth >= 32 ? 0xffffffffUL : (1UL << depth) - 1) & ~colour);
    for (std::size_t i = 0; i + 4 <= rgba.size(); i += 4) {
        const std::uint32_t pixel = red[rgba[i]] | green[rgba[i + 1]] | blue[rgba[i + 2]] | rest;
        std::memcpy(&rgba[i], &pixel, 4);
    }
}

}  // namespace

GtkDesktopWindow::GtkDesktopWindow(GtkWebViewFactory& engine, X11WindowStack& stack,
                                   const Screen& screen, DesktopStacking& stacking)
    : engine_(engine),
      stack_(stack),
      window_(
          stacking.newWindow("Nivora", DesktopLevel::wallpaper, screen.frame, KeyboardUse::never)) {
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
    watch_ = stack_.watch(screen.frame, [this](bool covered) {
        covered_ = covered;
        reportOcclusion();
    });
}

void GtkDesktopWindow::reportOcclusion() {
    if (occlusion_) occlusion_(obscured_ || covered_);
}

GtkDesktopWindow::~GtkDesktopWindow() {
    stack_.unwatch(watch_);
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
}

void GtkDesktopWindow::show() {
    gtk_widget_show(window_);
    // Input shapes set before mapping are not always kept by window managers.
    cairo_region_t* nothing = cairo_region_create();
    gdk_window_input_shape_combine_region(gtk_widget_get_window(window_), nothing, 0, 0);
    cairo_region_destroy(nothing);
    // Sent now: on a start the loop is held a while before it would send it.
    gdk_display_flush(gtk_widget_get_display(window_));
}

void GtkDesktopWindow::hide() {
    gtk_widget_hide(window_);
}

// The X server paints the window's background itself: on mapping, and wherever it is exposed.
void GtkDesktopWindow::showStill(DrawablePixels picture) {
    gtk_widget_realize(window_);
    GdkWindow* own = gtk_widget_get_window(window_);
    const int expected = picture.width * picture.height * 4;
    if (!own || picture.width <= 0 || picture.height <= 0 || int(picture.rgba.size()) != expected)
        return;
    Display* x = GDK_WINDOW_XDISPLAY(own);
    const Window xid = GDK_WINDOW_XID(own);
    const int depth = gdk_visual_get_depth(gdk_window_get_visual(own));
    Visual* visual = GDK_VISUAL_XVISUAL(gdk_window_get_visual(own));
    toServerPixels(picture.rgba, visual, depth);
    XImage* image =
        XCreateImage(x, visual, depth, ZPixmap, 0, reinterpret_cast<char*>(picture.rgba.data()),
                     picture.width, picture.height, 32, picture.width * 4);
    if (!image) return;
    const Pixmap still = XCreatePixmap(x, xid, picture.width, picture.height, depth);
    GC gc = XCreateGC(x, still, 0, nullptr);
    XPutImage(x, still, gc, image, 0, 0, 0, 0, picture.width, picture.height);
    XFreeGC(x, gc);
    image->data = nullptr;  // the picture's
    XDestroyImage(image);
    XSetWindowBackgroundPixmap(x, xid, still);
    XFreePixmap(x, still);  // the window holds it
    XClearWindow(x, xid);
    XFlush(x);
}

void GtkDesktopWindow::dropStill() {
    GdkWindow* own = gtk_widget_get_window(window_);
    if (!own) return;
    XSetWindowBackgroundPixmap(GDK_WINDOW_XDISPLAY(own), GDK_WINDOW_XID(own), None);
    XFlush(GDK_WINDOW_XDISPLAY(own));
}

Expected<std::unique_ptr<Gpu>> GtkDesktopWindow::makeGpu() {
    GdkDisplay* display = gdk_display_get_default();
    if (!GDK_IS_X11_DISPLAY(display)) return fail(ErrorKind::unsupported, "the display is not X11");
    Display* x = gdk_x11_display_get_xdisplay(display);
    // The window takes the visual of an EGL config before it exists on the server.
    const auto wanted = TRY(EglContext::x11Visual(x));
    GdkVisual* visual =
        gdk_x11_screen_lookup_visual(gdk_display_get_default_screen(display), wanted.visualId);
    if (!visual) return fail(ErrorKind::gpu, "the EGL visual is not on the screen");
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
    std::unique_ptr<Gpu> gpu =
        std::make_unique<GlGpu>(TRY(EglContext::onX11Window(x, gdk_x11_window_get_xid(own))));
    if (!gpu->info()) return fail(ErrorKind::gpu, "the OpenGL context answers nothing");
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
