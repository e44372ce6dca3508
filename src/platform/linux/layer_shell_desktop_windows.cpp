/*
 * Draws the desktop of an output in two parts: GTK paints black or a still picture into the layer
 * surface, and makeGpu() gives OpenGL a surface of its own, which place() attaches at each map.
 * From then on frame callbacks and a timer share lastShown_, probing_ and hidden_ to judge whether
 * the output shows anything. That verdict and covered_ meet in tellOcclusion(), which passes on
 * changes of the two combined. The watch, the timer and the callbacks hold a bare pointer to the
 * window, so its destructor ends them first.
 */
#include "platform/linux/layer_shell_desktop_windows.hpp"

#include <gdk/gdkwayland.h>
#include <gtk-layer-shell/gtk-layer-shell.h>
#include <wayland-client.h>

#include <cmath>
#include <cstring>

#include "base/log.hpp"
#include "platform/linux/gl_gpu.hpp"

namespace nivora {
namespace {

const Log log{"platform"};

// The compositor's subsurface maker, bound on a queue of our own so that GDK's events stay
// GDK's.
wl_subcompositor* bindSubcompositor(wl_display* display) {
    wl_event_queue* queue = wl_display_create_queue(display);
    // A registry made through the wrapper is born on our queue. Moving it there after its creation
    // would leave a gap in which its events could land on the default queue.
    auto* wrapped = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapped), queue);
    wl_registry* registry = wl_display_get_registry(wrapped);
    wl_subcompositor* found = nullptr;
    static const wl_registry_listener listener{
        [](void* data, wl_registry* offered, uint32_t name, const char* interface, uint32_t) {
            auto** bound = static_cast<wl_subcompositor**>(data);
            // Keeps the first match, should the global be offered twice.
            if (!*bound && std::strcmp(interface, wl_subcompositor_interface.name) == 0)
                *bound = static_cast<wl_subcompositor*>(
                    wl_registry_bind(offered, name, &wl_subcompositor_interface, 1));
        },
        [](void*, wl_registry*, uint32_t) {}};
    wl_registry_add_listener(registry, &listener, &found);
    // One round trip is enough: the compositor announces its present globals before it answers.
    // Without a match, found stays null.
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(registry);
    wl_proxy_wrapper_destroy(wrapped);
    // Its requests have no events: it can move to GDK's default queue.
    if (found) wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(found), nullptr);
    // Last, since no proxy may still be attached to a queue when it is destroyed.
    wl_event_queue_destroy(queue);
    return found;
}

}  // namespace

LayerShellDesktopWindow::LayerShellDesktopWindow(GtkWebViewFactory& engine, DesktopLayers& layers,
                                                 wl_subcompositor* places,
                                                 WlForeignToplevels* toplevels,
                                                 const Screen& screen)
    : engine_(engine),
      places_(places),
      screen_(screen),
      window_(
          layers.newWindow("Nivora", DesktopLevel::wallpaper, screen.frame, KeyboardUse::never)),
      toplevels_(toplevels) {
    gtk_widget_set_app_paintable(window_, TRUE);
    g_signal_connect(window_, "draw", G_CALLBACK(draw), this);
    // At every map, not just the first: after hide() and show() the subsurface has to be made
    // again.
    g_signal_connect_after(window_, "map", G_CALLBACK(+[](GtkWidget*, gpointer self) {
                               static_cast<LayerShellDesktopWindow*>(self)->place();
                           }),
                           this);
    // An empty region lets clicks through; a null one would give the whole window its input back.
    cairo_region_t* nothing = cairo_region_create();
    gtk_widget_input_shape_combine_region(window_, nothing);
    cairo_region_destroy(nothing);
    // The output the layers put it on, whose windows the compositor's list names.
    GdkMonitor* monitor = gtk_layer_get_monitor(GTK_WINDOW(window_));
    if (toplevels_ && monitor)
        coverWatch_ = toplevels_->watch(gdk_wayland_monitor_get_wl_output(monitor),
                                        [this](bool covered) { coverChanged(covered); });
}

// Whatever could call back into this object goes first, then the subsurface before its surface,
// and both before the window whose surface is their parent.
LayerShellDesktopWindow::~LayerShellDesktopWindow() {
    if (coverWatch_) toplevels_->unwatch(coverWatch_);
    if (quietCheck_) g_source_remove(quietCheck_);
    if (frameAsked_) wl_callback_destroy(frameAsked_);
    g_signal_handlers_disconnect_by_data(window_, this);
    if (glPlace_) wl_subsurface_destroy(glPlace_);
    if (glSurface_) wl_surface_destroy(glSurface_);
    gtk_widget_destroy(window_);
    if (still_) cairo_surface_destroy(still_);
}

// Black until something draws, the still picture while it is there.
gboolean LayerShellDesktopWindow::draw(GtkWidget*, cairo_t* cr, gpointer self) {
    auto* own = static_cast<LayerShellDesktopWindow*>(self);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_paint(cr);
    if (own->still_) {
        // The width alone sets the scale: a picture 3840 wide on an output 1920 wide is drawn at
        // 0.5. With another aspect ratio the bottom is cut off or stays black.
        const double scale = own->screen_.frame.width / cairo_image_surface_get_width(own->still_);
        cairo_scale(cr, scale, scale);
        cairo_set_source_surface(cr, own->still_, 0, 0);
        cairo_paint(cr);
    }
    return TRUE;
}

// The OpenGL surface as a subsurface of the layer surface. Made again once the layer surface
// has its role: a compositor follows the subsurfaces of a layer surface only from then on.
void LayerShellDesktopWindow::place() {
    // Nothing to attach yet if the window is mapped before makeGpu(), which calls this itself.
    if (!glSurface_) return;
    // A surface may have only one wl_subsurface at a time; asking for a second is a protocol error
    // that ends the connection.
    if (glPlace_) wl_subsurface_destroy(glPlace_);
    glPlace_ = wl_subcompositor_get_subsurface(
        places_, glSurface_, gdk_wayland_window_get_wl_surface(gtk_widget_get_window(window_)));
    // Its frames go out as drawn, not with the layer surface's commits.
    wl_subsurface_set_desync(glPlace_);
    // A subsurface shows once its parent commits.
    gtk_widget_queue_draw(window_);
}

void LayerShellDesktopWindow::show() {
    gtk_widget_show(window_);
}

void LayerShellDesktopWindow::hide() {
    gtk_widget_hide(window_);
}

void LayerShellDesktopWindow::showStill(DrawablePixels picture) {
    // Four bytes a pixel, so 2 by 2 needs 16. A picture of any other size is ignored and the
    // former one stays.
    const int expected = picture.width * picture.height * 4;
    if (picture.width <= 0 || picture.height <= 0 || int(picture.rgba.size()) != expected) return;
    if (still_) cairo_surface_destroy(still_);
    still_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, picture.width, picture.height);
    // Cairo wants a flush before its pixels are written directly and mark_dirty after, or it may
    // go on using what it had cached.
    cairo_surface_flush(still_);
    unsigned char* out = cairo_image_surface_get_data(still_);
    const int stride = cairo_image_surface_get_stride(still_);
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t* p = &picture.rgba[std::size_t(y * picture.width + x) * 4];
            // RGB24 is a native-endian word with the top byte unused: red 0x11, green 0x22, blue
            // 0x33 become 0x00112233. The alpha byte is dropped.
            const std::uint32_t pixel = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
            std::memcpy(out + y * stride + x * 4, &pixel, 4);
        }
    cairo_surface_mark_dirty(still_);
    gtk_widget_queue_draw(window_);
}

void LayerShellDesktopWindow::dropStill() {
    if (!still_) return;
    cairo_surface_destroy(still_);
    still_ = nullptr;
    gtk_widget_queue_draw(window_);
}

// May be called again: the surface, its frame callbacks and the timer are made once and kept,
// while each call makes a new context on that same surface.
Expected<std::unique_ptr<Gpu>> LayerShellDesktopWindow::makeGpu() {
    GdkDisplay* display = gdk_display_get_default();
    if (!GDK_IS_WAYLAND_DISPLAY(display))
        return fail(ErrorKind::unsupported, "the display is not Wayland");
    if (!places_) return fail(ErrorKind::unsupported, "the compositor offers no subsurfaces");
    // Creates the GdkWindow, and with it the parent wl_surface, even if show() has not been
    // called.
    gtk_widget_realize(window_);
    wl_surface* parent = gdk_wayland_window_get_wl_surface(gtk_widget_get_window(window_));
    if (!parent) return fail(ErrorKind::gpu, "the layer surface has no wl_surface");
    if (!glSurface_) {
        glSurface_ = wl_compositor_create_surface(gdk_wayland_display_get_wl_compositor(display));
        // A new surface takes input everywhere, so the subsurface needs its own empty region
        // besides the window's.
        wl_region* nothing =
            wl_compositor_create_region(gdk_wayland_display_get_wl_compositor(display));
        wl_surface_set_input_region(glSurface_, nothing);
        wl_region_destroy(nothing);
        place();
        // Starts the clock now; left at 0, the first check would take the output for long silent.
        lastShown_ = g_get_monotonic_time();
        askForFrame();
        quietCheck_ = g_timeout_add(500, checkQuiet, this);
    }
    // Buffer scales are whole numbers, so a fraction is rounded up: at 1.25 an output of 1920 by
    // 1080 gets a buffer of 3840 by 2160. Multiplying after the cut to int keeps both sides
    // divisible by the scale, as Wayland demands.
    const int scale = std::max(1, int(std::ceil(screen_.scale)));
    wl_surface_set_buffer_scale(glSurface_, scale);
    std::unique_ptr<Gpu> gpu = std::make_unique<GlGpu>(TRY(EglContext::onWaylandSurface(
        gdk_wayland_display_get_wl_display(display), glSurface_, int(screen_.frame.width) * scale,
        int(screen_.frame.height) * scale)));
    if (!gpu->info()) return fail(ErrorKind::gpu, "the OpenGL context answers nothing");
    return gpu;
}

// A GtkWindow holds one child, so the widget of an earlier view must be gone before another is
// made.
std::unique_ptr<WebView> LayerShellDesktopWindow::makeWebView() {
    auto view = engine_.createView(WebViewOptions{});
    gtk_container_add(GTK_CONTAINER(window_), view->widget());
    gtk_widget_show(view->widget());
    return view;
}

std::string LayerShellDesktopWindow::where() const {
    return std::to_string(int(screen_.frame.x)) + "," + std::to_string(int(screen_.frame.y));
}

// The cover may be known before anyone asks.
void LayerShellDesktopWindow::onOcclusionChange(std::function<void(bool occluded)> handler) {
    occlusion_ = std::move(handler);
    if (occluded_ && occlusion_) occlusion_(true);
}

void LayerShellDesktopWindow::coverChanged(bool covered) {
    if (covered == covered_) return;
    covered_ = covered;
    log.info("the output at " + where() +
             (covered ? " is under a maximised or fullscreen window: its globe pauses"
                      : " is no longer under a maximised or fullscreen window"));
    tellOcclusion();
}

// Two causes, one answer: if the output is already hidden when a window covers it, nothing is
// told, and the handler hears false only once both have ended. occluded_ is kept up even without a
// handler, so that onOcclusionChange() can catch up.
void LayerShellDesktopWindow::tellOcclusion() {
    const bool occluded = hidden_ || covered_;
    if (occluded == occluded_) return;
    occluded_ = occluded;
    if (occlusion_) occlusion_(occluded);
}

// Sent with the next frame drawn, or with the probe's re-sent one.
void LayerShellDesktopWindow::askForFrame() {
    static const wl_callback_listener listener{[](void* self, wl_callback*, uint32_t) {
        static_cast<LayerShellDesktopWindow*>(self)->frameShown();
    }};
    frameAsked_ = wl_surface_frame(glSurface_);
    wl_callback_add_listener(frameAsked_, &listener, this);
}

void LayerShellDesktopWindow::frameShown() {
    // A frame callback fires once. Clearing the pointer keeps the destructor from destroying it
    // twice.
    wl_callback_destroy(frameAsked_);
    frameAsked_ = nullptr;
    lastShown_ = g_get_monotonic_time();
    probing_ = false;
    // The request sent with the probe stays open while the output is hidden; its late answer is
    // what ends the pause.
    if (hidden_) {
        hidden_ = false;
        log.info("the output at " + where() + " shows the globe again");
        tellOcclusion();
    }
    askForFrame();
}

// A still globe draws no frames either: before calling the output hidden, the last frame is
// sent again, which a shown output answers at its next refresh.
gboolean LayerShellDesktopWindow::checkQuiet(gpointer data) {
    auto* self = static_cast<LayerShellDesktopWindow*>(data);
    // In microseconds, so one second. With a check every half second, the probe goes out 1 to 1.5
    // seconds after the last frame and the verdict falls as long after that: about 2 to 3 seconds
    // in all.
    if (self->hidden_ || g_get_monotonic_time() - self->lastShown_ < 1000000) return TRUE;
    if (!self->probing_) {
        self->probing_ = true;
        // Restarts the clock, so that the probe has a full second to be answered.
        self->lastShown_ = g_get_monotonic_time();
        // No new buffer is attached, so the picture stays as it is; the commit carries the waiting
        // frame request, and the damage gives the compositor something to repaint.
        wl_surface_damage(self->glSurface_, 0, 0, 1, 1);
        wl_surface_commit(self->glSurface_);
        // Otherwise the request could sit in the client's buffer while the main loop has nothing
        // else to send.
        wl_display_flush(gdk_wayland_display_get_wl_display(gdk_display_get_default()));
        return TRUE;
    }
    // probing_ stays set until frameShown() clears it, and no further probes are sent while
    // hidden.
    self->hidden_ = true;
    log.info("the output at " + self->where() + " shows no frames: its globe pauses");
    self->tellOcclusion();
    return TRUE;
}

LayerShellDesktopWindows::LayerShellDesktopWindows(GtkWebViewFactory& engine, DesktopLayers& layers)
    : engine_(engine), layers_(layers) {
    GdkDisplay* display = gdk_display_get_default();
    // Off Wayland both members stay null: windows are still made, but without a cover watch, and
    // their makeGpu() answers unsupported.
    if (!GDK_IS_WAYLAND_DISPLAY(display)) return;
    places_ = bindSubcompositor(gdk_wayland_display_get_wl_display(display));
    toplevels_ = std::make_unique<WlForeignToplevels>(gdk_wayland_display_get_wl_display(display));
}

LayerShellDesktopWindows::~LayerShellDesktopWindows() {
    if (places_) wl_subcompositor_destroy(places_);
}

// The windows borrow places_ and toplevels_ and use them up to their own destructor, so they must
// be gone before this object is.
std::unique_ptr<DesktopWindow> LayerShellDesktopWindows::create(const Screen& screen) {
    return std::make_unique<LayerShellDesktopWindow>(engine_, layers_, places_, toplevels_.get(),
                                                     screen);
}

}  // namespace nivora
