#pragma once
// An OpenGL 3.3 core context through EGL: offscreen on Mesa's surfaceless platform (no X server
// needed), or on an X11 window or a Wayland surface whose buffer swap presents a frame.
#include <memory>
#include <string>
#include <utility>

#include "base/expected.hpp"

typedef struct _XDisplay Display;
struct wl_display;
struct wl_surface;

namespace nivora {

class EglContext {
  public:
    // Each fails with the reason when no context can be made.
    static Expected<std::unique_ptr<EglContext>> surfaceless();
    // The window must have been made with x11Visual()'s visual. Swap interval 0.
    static Expected<std::unique_ptr<EglContext>> onX11Window(Display* display,
                                                             unsigned long window);
    // Draws into the surface at this size in pixels; the surface must outlive the context.
    // Swap interval 0: frames are paced by the caller.
    static Expected<std::unique_ptr<EglContext>> onWaylandSurface(wl_display* display,
                                                                  wl_surface* surface, int width,
                                                                  int height);
    // The visual id and depth a window needs so that a context can draw on it.
    struct X11Visual {
        unsigned long visualId;
        int depth;
    };
    static Expected<X11Visual> x11Visual(Display* display);

    // A context without a surface that shares this one's objects, for the calling thread (it
    // binds OpenGL there); not made current.
    Expected<std::unique_ptr<EglContext>> shared() const;

    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // False when the context cannot be made current (a lost device): what follows then fails
    // with GL errors, which frames report.
    bool makeCurrent();
    // Leaves the calling thread without a current context.
    void release();
    bool hasWindow() const { return surface_ != nullptr; }
    // The window surface's size in pixels; (0, 0) offscreen.
    std::pair<int, int> surfaceSize() const;
    // Presents the window's back buffer; nothing offscreen.
    void swapBuffers();
    // "renderer, version" of the current context, for the start-up log line.
    std::string description() const;

  private:
    EglContext(void* display, void* context, void* surface, void* waylandWindow = nullptr)
        : display_(display), context_(context), surface_(surface), waylandWindow_(waylandWindow) {}

    void* display_;
    void* context_;
    void* surface_;
    void* waylandWindow_;  // the wl_egl_window under a Wayland surface's EGL surface
};

}  // namespace nivora
