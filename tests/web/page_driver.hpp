#pragma once
// Real pages in WebKitGTK for the tests: one engine (web context and web process) for the
// whole test program, a window per page, the page's messages collected, script errors and
// frame callbacks counted by a script that runs before the page's own.
#include <cairo.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/linux/webkit_view.hpp"

typedef struct _GtkWidget GtkWidget;

namespace nivora::test {

// Runs the GLib main loop until done() holds or the seconds run out; says whether it held.
bool runUntil(const std::function<bool()>& done, double seconds);
// Runs the main loop for the given time.
void runFor(double seconds);

// The web processes this program started, and the CPU seconds each has used.
struct WebProcess {
    int pid;
    double cpuSeconds;
    double residentMegabytes;
};
std::vector<WebProcess> webProcesses();

// GTK started once for the test program.
void startGtk();
// The asset folder of the build tree, served as "app://local/".
WebKitEngine& sharedEngine();

struct Pixels {
    int width = 0, height = 0;
    std::vector<unsigned> argb;  // premultiplied, row by row
    unsigned at(int x, int y) const { return argb[static_cast<size_t>(y) * width + x]; }
    unsigned alpha(int x, int y) const { return at(x, y) >> 24; }
    int distinctColours(int limit) const;
    bool allClear() const;
};

class PageDriver {
  public:
    PageDriver(WebKitEngine& engine, bool transparent, int width = 640, int height = 400);
    ~PageDriver();

    // Loads the page and waits for its "ready"; false when it never came.
    bool open(const std::string& url);
    // A page call as the program makes it, guarded so that a throw is reported as an error.
    void call(const std::string& js);
    // Waits until every call made so far has run.
    void sync();
    // Waits until the page has asked for no frame or timer for a while.
    bool waitIdle(double seconds = 10);
    // Waits until a frame has run since now, or none is wanted.
    bool waitDrawn(double seconds = 30);
    long callbacks();  // frame and timer callbacks run so far in the page
    // Resizes the page's window and waits until the page sees the new size.
    bool resize(int width, int height);
    Pixels snapshot();

    // An expression's value as text, once the page has computed it (a promise is awaited).
    std::string ask(const std::string& expression);

    // Hears every message after the driver has noted it.
    void onMessage(std::function<void(const std::string&)> listener) {
        listener_ = std::move(listener);
    }

    const std::vector<std::string>& errors() const { return errors_; }
    int readyCount() const { return ready_; }
    const std::vector<std::string>& messages() const { return messages_; }
    GtkWebView& view() { return *view_; }
    WebKitWebView* webView() const;

  private:
    std::unique_ptr<GtkWebView> view_;
    GtkWidget* window_;
    std::function<void(const std::string&)> listener_;
    std::vector<std::string> messages_;
    std::vector<std::string> errors_;
    int ready_ = 0;
    int asked_ = 0;
};

}  // namespace nivora::test
