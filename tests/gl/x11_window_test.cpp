// The adapters on a real X11 window (a private Xvfb): a frame presented by the buffer swap lands
// upright in the window, and a desktop window's still shows as given from its first mapping.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "gl/gl_harness.hpp"
#include "platform/linux/gtk_desktop_windows.hpp"
#include "render/globe_shaders.hpp"
#include "support/wait.hpp"

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

namespace nivora::test {
namespace {

constexpr int W = 64, H = 48;

// An X server of its own on a free display number, ended with the test.
class PrivateXServer {
  public:
    PrivateXServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x200x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its number and a newline once it accepts connections.
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        name_ = ":" + number;
        if (!number.empty()) display_ = XOpenDisplay(name_.c_str());
    }
    ~PrivateXServer() {
        if (display_) XCloseDisplay(display_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Display* display() const { return display_; }
    const std::string& name() const { return name_; }

  private:
    std::string name_;
    pid_t pid_ = -1;
    Display* display_ = nullptr;
};

TEST(X11Window, PresentedFrameLandsUprightInTheWindow) {
    PrivateXServer server;
    Display* x = server.display();
    ASSERT_TRUE(x) << "Xvfb did not start";
    const auto visual = EglContext::x11Visual(x);
    ASSERT_TRUE(visual) << visual.error().text;
    XVisualInfo pattern{};
    pattern.visualid = visual->visualId;
    int found = 0;
    XVisualInfo* info = XGetVisualInfo(x, VisualIDMask, &pattern, &found);
    ASSERT_GT(found, 0);
    XSetWindowAttributes attributes{};
    attributes.colormap = XCreateColormap(x, DefaultRootWindow(x), info->visual, AllocNone);
    Window window = XCreateWindow(x, DefaultRootWindow(x), 0, 0, W, H, 0, info->depth, InputOutput,
                                  info->visual, CWColormap, &attributes);
    XFree(info);
    XMapWindow(x, window);
    XSync(x, False);

    auto context = EglContext::onX11Window(x, window);
    ASSERT_TRUE(context) << context.error().text;
    GlGpu gpu(std::move(*context));
    ASSERT_TRUE(gpu.compile(globeShaderSource));
    PipelineId plate = *gpu.makePipeline(globePipeline("full_vs", "plate_fs", Blend::none));
    // A picture red on top, blue below.
    TextureId picture =
        *gpu.makeTexture({PixelFormat::rgba8, 4, 4, false, false},
                         paint(4, 4, [](int, int y) {
                             return y < 2 ? Pixel{255, 0, 0, 255} : Pixel{0, 0, 255, 255};
                         }).data());
    auto size = gpu.beginFrame();
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, (DrawableSize{W, H}));
    FramePlan plan;
    plan.drawable = *size;
    plan.present = true;
    addPass(plan, TextureId::none, LoadAction::dontCare)
        .add(fullScreen(plate, PlateU{{W, H}, {4, 4}, 0, 0}, {picture}));
    FrameStatus status{FrameResult::failed, "not reported"};
    gpu.submit(plan, [&](const FrameStatus& s) { status = s; });
    gpu.finish();
    EXPECT_EQ(status.result, FrameResult::completed) << status.error;

    XImage* image = XGetImage(x, window, 0, 0, W, H, AllPlanes, ZPixmap);
    ASSERT_TRUE(image);
    const unsigned long top = XGetPixel(image, W / 2, 4), bottom = XGetPixel(image, W / 2, H - 5);
    XDestroyImage(image);
    EXPECT_EQ(top & 0xff0000, 0xff0000u) << std::hex << top;
    EXPECT_EQ(top & 0xff, 0u) << std::hex << top;
    EXPECT_EQ(bottom & 0xff, 0xffu) << std::hex << bottom;
    EXPECT_EQ(bottom & 0xff0000, 0u) << std::hex << bottom;
    XDestroyWindow(x, window);
}

// A desktop window that never gets a page.
class NoPages : public GtkWebViewFactory {
  public:
    std::unique_ptr<GtkWebView> createView(const WebViewOptions&) override { return nullptr; }
};

// What the test's one window holds, as the server keeps it. Read from the window itself: the
// root's picture of a window of another depth is undefined without a compositor. Nothing while
// the window is not yet viewable.
std::vector<std::uint8_t> shownInTheWindow() {
    std::vector<std::uint8_t> rgba;
    GList* windows = gtk_window_list_toplevels();
    if (!windows) return rgba;
    GdkWindow* own = gtk_widget_get_window(GTK_WIDGET(windows->data));
    g_list_free(windows);
    GdkDisplay* display = gdk_window_get_display(own);
    gdk_x11_display_error_trap_push(display);
    XImage* image = XGetImage(GDK_DISPLAY_XDISPLAY(display), gdk_x11_window_get_xid(own), 0, 0, W,
                              H, AllPlanes, ZPixmap);
    gdk_x11_display_error_trap_pop_ignored(display);
    if (!image) return rgba;
    auto level = [](unsigned long pixel, unsigned long mask) {
        const int shift = __builtin_ctzl(mask);
        return std::uint8_t((pixel & mask) >> shift);
    };
    for (int y = 0; y < H; ++y) {
        for (int column = 0; column < W; ++column) {
            const unsigned long pixel = XGetPixel(image, column, y);
            rgba.insert(rgba.end(), {level(pixel, image->red_mask), level(pixel, image->green_mask),
                                     level(pixel, image->blue_mask), 255});
        }
    }
    XDestroyImage(image);
    return rgba;
}

// Four colours that a swapped channel or a flipped row would move.
TEST(X11Window, ADesktopWindowsStillShowsFromItsFirstMappingInItsColours) {
    PrivateXServer server;
    ASSERT_TRUE(server.display()) << "Xvfb did not start";
    setenv("DISPLAY", server.name().c_str(), 1);
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
    NoPages pages;
    X11WindowStack stack;
    DesktopStacking stacking;
    const Rect frame{0, 0, W, H};
    GtkDesktopWindow window(pages, stack, Screen{frame, frame, 1}, stacking);
    auto gpu = window.makeGpu();
    ASSERT_TRUE(gpu) << gpu.error().text;
    const std::vector<Pixel> colours{
        {250, 10, 20, 255}, {30, 240, 40, 255}, {50, 60, 230, 255}, {128, 128, 128, 255}};
    DrawablePixels still{W, H, paint(W, H, [&](int column, int y) {
                             return colours[(y < H / 2 ? 0 : 2) + (column < W / 2 ? 0 : 1)];
                         })};
    window.showStill(still);
    window.show();
    EXPECT_TRUE(waitUntil(
        [&] {
            while (gtk_events_pending()) gtk_main_iteration();
            return shownInTheWindow() == still.rgba;
        },
        60));
    window.dropStill();
    gpu->reset();
}

}  // namespace
}  // namespace nivora::test
