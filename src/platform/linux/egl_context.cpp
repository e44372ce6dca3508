/*
 * Creates OpenGL 3.3 core contexts through EGL and owns the handles behind them. A display is
 * initialised, a config chosen where there is a window to draw on, the context made by
 * createCore33(), and the handles then pass to an EglContext whose destructor frees them. The
 * offscreen, X11 and Wayland factories return with the context current on the calling thread,
 * while shared() leaves that to its caller. For X11, x11Visual() comes first, because a window's
 * visual is fixed when the window is created.
 */
#include "platform/linux/egl_context.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <epoxy/egl.h>
#include <epoxy/gl.h>
#include <wayland-egl.h>

#include <vector>

namespace nivora {
namespace {

// The failure with EGL's last error code.
Unexpected eglFailure(const std::string& what) {
    // eglGetError() also resets the error, so this has to run before any further EGL call, cleanup
    // included. EGL_BAD_ALLOC, for instance, reads as 0x3003.
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", eglGetError());
    return fail(ErrorKind::gpu, what + " (EGL error " + code + ")");
}

// With EGL_NO_DISPLAY this asks for client extensions, which exist before any display does; with a
// display, for that display's own.
Expected<> requireExtension(EGLDisplay display, const char* name) {
    if (!epoxy_has_egl_extension(display, name))
        return fail(ErrorKind::gpu, std::string("EGL lacks ") + name);
    return {};
}

// Initialising a display again is harmless in EGL, so each factory may call this for a native
// display already in use. The API binding belongs to the calling thread and decides which kind of
// context eglCreateContext() makes there.
Expected<EGLDisplay> initialise(EGLenum platform, void* native) {
    TRY(requireExtension(EGL_NO_DISPLAY, "EGL_EXT_platform_base"));
    EGLDisplay display = eglGetPlatformDisplayEXT(platform, native, nullptr);
    if (display == EGL_NO_DISPLAY) return eglFailure("no EGL display");
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) return eglFailure("EGL does not initialise");
    if (!eglBindAPI(EGL_OPENGL_API)) return eglFailure("EGL has no desktop OpenGL");
    return display;
}

// The calling thread must have OpenGL bound. A config of EGL_NO_CONFIG_KHR needs
// EGL_KHR_no_config_context, which the callers that pass it check first.
Expected<EGLContext> createCore33(EGLDisplay display, EGLConfig config,
                                  EGLContext share = EGL_NO_CONTEXT) {
    // clang-format off
    const EGLint attributes[] = {
        EGL_CONTEXT_MAJOR_VERSION, 3,
        EGL_CONTEXT_MINOR_VERSION, 3,
        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
        EGL_NONE};
    // clang-format on
    EGLContext context = eglCreateContext(display, config, share, attributes);
    if (context == EGL_NO_CONTEXT) return eglFailure("no OpenGL 3.3 core context");
    return context;
}

// A failed query leaves 0, which the red size and visual tests of the callers turn down.
EGLint attribute(EGLDisplay display, EGLConfig config, EGLint name) {
    EGLint value = 0;
    eglGetConfigAttrib(display, config, name, &value);
    return value;
}

// A window config with 8 bits a channel (the list may start with 10-bit ones) whose X visual
// satisfies fits().
template <class Fits>
Expected<EGLConfig> windowConfig(EGLDisplay display, Fits fits) {
    // clang-format off
    const EGLint wanted[] = {
        EGL_SURFACE_TYPE, EGL_WINDOW_BIT,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
        EGL_NONE};
    // clang-format on
    EGLint count = 0;
    // The first call only counts the matches, the second fills the list. With no match the list
    // stays empty and the loop falls through to the failure.
    eglChooseConfig(display, wanted, nullptr, 0, &count);
    std::vector<EGLConfig> configs(count);
    eglChooseConfig(display, wanted, configs.data(), count, &count);
    for (EGLConfig config : configs) {
        EGLint visual = attribute(display, config, EGL_NATIVE_VISUAL_ID);
        // The sizes in wanted are minimums and EGL sorts deeper colours first, so a 10-bit config
        // can precede the 8-bit ones; hence the exact test. A visual id of 0 means that the config
        // has no X visual.
        if (attribute(display, config, EGL_RED_SIZE) == 8 && visual != 0 && fits(visual))
            return config;
    }
    return fail(ErrorKind::gpu, "no 8-bit EGL window config for an X visual");
}

// Gives 0 for an id the X server does not list, which no depth test for 24 accepts.
int visualDepth(Display* x, EGLint visualId) {
    XVisualInfo pattern{};
    pattern.visualid = visualId;
    int found = 0;
    XVisualInfo* info = XGetVisualInfo(x, VisualIDMask, &pattern, &found);
    int depth = found > 0 ? info->depth : 0;
    if (info) XFree(info);
    return depth;
}

}  // namespace

Expected<std::unique_ptr<EglContext>> EglContext::surfaceless() {
    const EGLDisplay display = TRY(initialise(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY));
    // The context is made without a config and made current without a surface, and each of the two
    // needs its own extension.
    for (const char* extension : {"EGL_KHR_no_config_context", "EGL_KHR_surfaceless_context"})
        TRY(requireExtension(display, extension));
    const EGLContext context = TRY(createCore33(display, EGL_NO_CONFIG_KHR));
    std::unique_ptr<EglContext> result(new EglContext(display, context, nullptr));
    if (!result->makeCurrent()) return eglFailure("context cannot be made current");
    return result;
}

Expected<std::unique_ptr<EglContext>> EglContext::shared() const {
    for (const char* extension : {"EGL_KHR_no_config_context", "EGL_KHR_surfaceless_context"})
        TRY(requireExtension(display_, extension));
    // The binding is per thread, and this may be a thread that never ran initialise(). Without it
    // eglCreateContext() would work on EGL's default API, OpenGL ES.
    if (!eglBindAPI(EGL_OPENGL_API)) return eglFailure("EGL has no desktop OpenGL");
    const EGLContext context = TRY(createCore33(display_, EGL_NO_CONFIG_KHR, context_));
    return std::unique_ptr<EglContext>(new EglContext(display_, context, nullptr));
}

// Asks for depth 24 so that the window has no alpha channel: on a 32-bit visual a compositor would
// blend the window by the alpha that was drawn.
Expected<EglContext::X11Visual> EglContext::x11Visual(Display* x) {
    const EGLDisplay display = TRY(initialise(EGL_PLATFORM_X11_EXT, x));
    const EGLConfig config =
        TRY(windowConfig(display, [&](EGLint id) { return visualDepth(x, id) == 24; }));
    EGLint visualId = attribute(display, config, EGL_NATIVE_VISUAL_ID);
    return X11Visual{static_cast<unsigned long>(visualId), 24};
}

Expected<std::unique_ptr<EglContext>> EglContext::onX11Window(Display* x, unsigned long window) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x, window, &attributes))
        return fail(ErrorKind::notFound, "no such X window");
    const EGLDisplay display = TRY(initialise(EGL_PLATFORM_X11_EXT, x));
    // The config must carry the very visual the window was made with, or EGL refuses the surface
    // as a mismatch.
    const EGLint own = static_cast<EGLint>(XVisualIDFromVisual(attributes.visual));
    const EGLConfig config = TRY(windowConfig(display, [&](EGLint id) { return id == own; }));
    const EGLContext context = TRY(createCore33(display, config));
    // The X11 platform call takes a pointer to the window id, unlike Wayland's, which takes the
    // wl_egl_window pointer itself.
    Window nativeWindow = window;
    EGLSurface surface = eglCreatePlatformWindowSurfaceEXT(display, config, &nativeWindow, nullptr);
    if (surface == EGL_NO_SURFACE) {
        // The error is read before the context is destroyed, since that call would overwrite it.
        Unexpected failure = eglFailure("no EGL surface on the window");
        eglDestroyContext(display, context);
        return failure;
    }
    // From here the result owns context and surface, so the early return below frees both.
    std::unique_ptr<EglContext> result(new EglContext(display, context, surface));
    if (!result->makeCurrent()) return eglFailure("context cannot be made current");
    // Applies to the surface current on this thread, so it has to follow makeCurrent(). With 0 a
    // swap does not wait for the vertical blank.
    eglSwapInterval(display, 0);
    return result;
}

Expected<std::unique_ptr<EglContext>> EglContext::onWaylandSurface(wl_display* wayland,
                                                                   wl_surface* target, int width,
                                                                   int height) {
    const EGLDisplay display = TRY(initialise(EGL_PLATFORM_WAYLAND_KHR, wayland));
    // clang-format off
    const EGLint wanted[] = {
        EGL_SURFACE_TYPE, EGL_WINDOW_BIT,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
        EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 0,
        EGL_NONE};
    // clang-format on
    EGLint count = 0;
    eglChooseConfig(display, wanted, nullptr, 0, &count);
    std::vector<EGLConfig> configs(count);
    eglChooseConfig(display, wanted, configs.data(), count, &count);
    // Opaque 8-bit first: the list may start with 10-bit or alpha configs.
    EGLConfig config = nullptr;
    // An EGL_ALPHA_SIZE of 0 in wanted is a minimum too and filters nothing, so alpha is tested
    // here. The first match is kept and later ones leave it alone.
    for (EGLConfig c : configs)
        if (attribute(display, c, EGL_RED_SIZE) == 8 && attribute(display, c, EGL_ALPHA_SIZE) == 0)
            config = config ? config : c;
    if (!config) return fail(ErrorKind::gpu, "no opaque 8-bit EGL window config on Wayland");
    const EGLContext context = TRY(createCore33(display, config));
    // The wl_egl_window carries the buffer size, as a Wayland surface has none of its own to ask
    // for.
    wl_egl_window* window = wl_egl_window_create(target, width, height);
    if (!window) {
        eglDestroyContext(display, context);
        return fail(ErrorKind::gpu, "no wl_egl_window on the surface");
    }
    EGLSurface surface = eglCreatePlatformWindowSurfaceEXT(display, config, window, nullptr);
    if (surface == EGL_NO_SURFACE) {
        Unexpected failure = eglFailure("no EGL surface on the Wayland surface");
        // Nothing owns these handles yet, so they are freed by hand, after the error has been
        // read.
        wl_egl_window_destroy(window);
        eglDestroyContext(display, context);
        return failure;
    }
    std::unique_ptr<EglContext> result(new EglContext(display, context, surface, window));
    if (!result->makeCurrent()) return eglFailure("context cannot be made current");
    eglSwapInterval(display, 0);
    return result;
}

EglContext::~EglContext() {
    // Only where it is current: another thread's context ending here must leave this one's be.
    if (eglGetCurrentContext() == context_) release();
    // The EGL surface goes before the wl_egl_window it draws through.
    if (surface_) eglDestroySurface(display_, surface_);
    if (waylandWindow_) wl_egl_window_destroy(static_cast<wl_egl_window*>(waylandWindow_));
    // The display stays initialised: it is one per native display, shared by every context
    // of the process, and terminating it would end the others.
    eglDestroyContext(display_, context_);
}

bool EglContext::makeCurrent() {
    // Without a surface the context is bound to none at all, which relies on the
    // EGL_KHR_surfaceless_context check made in surfaceless() and shared().
    EGLSurface surface = surface_ ? surface_ : EGL_NO_SURFACE;
    return eglMakeCurrent(display_, surface, surface, context_);
}

void EglContext::release() {
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

std::pair<int, int> EglContext::surfaceSize() const {
    // A query that fails leaves its side at 0.
    EGLint width = 0, height = 0;
    if (surface_) {
        eglQuerySurface(display_, surface_, EGL_WIDTH, &width);
        eglQuerySurface(display_, surface_, EGL_HEIGHT, &height);
    }
    return {width, height};
}

void EglContext::swapBuffers() {
    if (surface_) eglSwapBuffers(display_, surface_);
}

// Needs a current context on the calling thread; a string GL does not give becomes a question
// mark.
std::string EglContext::description() const {
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string("?");
    };
    return text(GL_RENDERER) + ", OpenGL " + text(GL_VERSION);
}

}  // namespace nivora
