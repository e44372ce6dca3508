// The adapter on a real X11 window (a private Xvfb): a frame presented by the buffer swap lands
// upright in the window.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "gl/gl_harness.hpp"
#include "render/shaders/globe_shaders.hpp"

// Last: Xlib's macros (None, Bool, Status) would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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
        if (!number.empty()) display_ = XOpenDisplay((":" + number).c_str());
    }
    ~PrivateXServer() {
        if (display_) XCloseDisplay(display_);
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    Display* display() const { return display_; }

  private:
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
    ASSERT_FALSE(gpu.compile(globeShaderSource));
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

}  // namespace
}  // namespace nivora::test
