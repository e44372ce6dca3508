/*
 * Drives a web page from a test by turning the GLib main loop while it waits. Scripts go to the
 * page through evaluate and come back as posted messages, which one handler stores, sorts into
 * "ready" and errors, and passes on to a listener. Questions to the page are scripts that post a
 * tagged answer, and the waits for idleness, size and drawing are built on such questions. A
 * watcher script, added before any page loads, supplies the counters they ask for.
 */
#include "page_driver.hpp"

#include <dirent.h>
#include <gtk/gtk.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <chrono>
#include <fstream>
#include <set>
#include <sstream>

namespace nivora::test {

namespace {

// Runs before any script of the page: reports errors (thrown or written to the console) and
// counts every frame and timer callback the page gets.
const char* kWatcher = R"JS(
(function () {
  const post = (text) => window.webkit.messageHandlers.gm.postMessage(text);
  window.__nvCallbacks = 0;
  window.addEventListener('error', (e) => post('error:' + e.message + ' at ' + e.filename + ':' + e.lineno));
  window.addEventListener('unhandledrejection', (e) => post('error: rejected ' + e.reason));
  const consoleError = console.error;
  console.error = function () { post('error: console ' + Array.from(arguments).join(' ')); consoleError.apply(console, arguments); };
  const counted = (fn) => function () { window.__nvCallbacks++; return fn.apply(this, arguments); };
  const pending = new Set();  // frames asked for and not yet run or cancelled
  window.__nvPendingFrames = () => pending.size;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (fn) => {
    const id = raf(function (t) { pending.delete(id); window.__nvCallbacks++; return fn(t); });
    pending.add(id);
    return id;
  };
  const cancel = window.cancelAnimationFrame.bind(window);
  window.cancelAnimationFrame = (id) => { pending.delete(id); cancel(id); };
  const timeout = window.setTimeout.bind(window);
  window.setTimeout = (fn, ms) => timeout(typeof fn === 'function' ? counted(fn) : fn, ms);
  const interval = window.setInterval.bind(window);
  window.setInterval = (fn, ms) => interval(typeof fn === 'function' ? counted(fn) : fn, ms);
})();
)JS";

}  // namespace

// Tests the condition before the clock, so a condition that already holds succeeds even with zero
// seconds. The condition may run the main loop itself, as waitIdle's does, and the wait can then
// last longer than the limit by one such round.
bool runUntil(const std::function<bool()>& done, double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        // The iteration does not block, so the deadline is still noticed when no event comes; the
        // 2 ms sleep keeps an idle loop from using a whole processor core.
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(2000);
    }
    return true;
}

void runFor(double seconds) {
    runUntil([] { return false; }, seconds);
}

// Finds them by reading /proc and keeps the direct children of this process, so the web processes
// of other programs on the machine are left out.
std::vector<WebProcess> webProcesses() {
    std::vector<WebProcess> found;
    DIR* proc = opendir("/proc");
    if (!proc) return found;
    while (dirent* entry = readdir(proc)) {
        std::ifstream in(std::string("/proc/") + entry->d_name + "/stat");
        std::string line;
        // Entries that are not processes, and processes that ended since the listing, give no line
        // here and are skipped.
        if (!std::getline(in, line)) continue;
        // Searches from the end because a process name may itself contain brackets or spaces. The
        // kernel keeps 15 characters of a name, which is why the last "s" is missing in the text
        // compared below.
        auto close = line.rfind(')');
        if (close == std::string::npos || line.find("(WebKitWebProces") == std::string::npos)
            continue;
        // Fields after the name: state, parent, ..., user time (14th), system time (15th).
        std::istringstream rest(line.substr(close + 2));
        // The list starts at the third field of the line, so index 1 is the parent (4th), and 11
        // and 12 are the two times (14th and 15th). Thirteen entries are therefore the least that
        // will do.
        std::vector<std::string> fields;
        for (std::string f; fields.size() < 13 && rest >> f;) fields.push_back(f);
        if (fields.size() < 13 || std::stol(fields[1]) != getpid()) continue;
        double ticks = std::stod(fields[11]) + std::stod(fields[12]);
        double resident = 0;
        std::ifstream status(std::string("/proc/") + entry->d_name + "/status");
        for (std::string row; std::getline(status, row);)
            if (row.rfind("VmRSS:", 0) == 0) resident = std::stod(row.substr(6)) / 1024;
        // Times are in clock ticks: at 100 ticks a second, 250 ticks are 2.5 seconds. VmRSS is in
        // kilobytes, so 204800 becomes 200 megabytes; it stays 0 when the row is not found.
        found.push_back({std::stoi(entry->d_name), ticks / sysconf(_SC_CLK_TCK), resident});
    }
    closedir(proc);
    return found;
}

void startGtk() {
    // A function's static is initialised once, so gtk_init runs on the first call and later calls
    // do nothing.
    static bool started = (gtk_init(nullptr, nullptr), true);
    (void)started;
}

WebKitEngine& sharedEngine() {
    // GTK has to be running before the engine is made. The two statics below are destroyed in
    // reverse order, so the engine goes before the asset handler it was given.
    startGtk();
    static AssetHandler assets(std::filesystem::path(NIVORA_BINARY_DIR) / "web");
    static WebKitEngine engine(assets);
    return engine;
}

// Stops as soon as the limit is reached, so a colourful picture costs little; with a limit of 16
// the answer 16 means sixteen or more.
int Pixels::distinctColours(int limit) const {
    std::set<unsigned> seen;
    for (unsigned p : argb) {
        seen.insert(p);
        if (static_cast<int>(seen.size()) >= limit) break;
    }
    return static_cast<int>(seen.size());
}

// The top byte of a pixel is its alpha, so one pixel that is not fully transparent makes this
// false. A picture without pixels counts as clear.
bool Pixels::allClear() const {
    for (unsigned p : argb)
        if (p >> 24) return false;
    return true;
}

// Shows the view in a window of its own but loads nothing yet. The watcher must be added before
// the first load, since a script injected at document start takes effect in pages loaded
// afterwards.
PageDriver::PageDriver(WebKitEngine& engine, bool transparent, int width, int height)
    : view_(engine.createView({.transparent = transparent})) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window_), width, height);
    gtk_container_add(GTK_CONTAINER(window_), view_->widget());
    gtk_widget_show_all(window_);

    WebKitUserContentManager* content = webkit_web_view_get_user_content_manager(webView());
    WebKitUserScript* watcher =
        webkit_user_script_new(kWatcher, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, watcher);
    // The content manager holds its own reference to the script, so ours is given back.
    webkit_user_script_unref(watcher);

    // The message is stored and counted before the listener hears it, so a listener that looks at
    // the driver finds it up to date. "ready" must match exactly, while any text that begins with
    // "error" counts as an error.
    view_->onMessage([this](const std::string& text) {
        messages_.push_back(text);
        if (text == "ready") ++ready_;
        if (text.rfind("error", 0) == 0) errors_.push_back(text);
        if (listener_) listener_(text);
    });
}

PageDriver::~PageDriver() {
    // The view is taken out of the window first because destroying a GTK container destroys its
    // children too, and the view belongs to view_.
    gtk_container_remove(GTK_CONTAINER(window_), view_->widget());
    view_.reset();
    gtk_widget_destroy(window_);
}

WebKitWebView* PageDriver::webView() const {
    return WEBKIT_WEB_VIEW(view_->widget());
}

bool PageDriver::open(const std::string& url) {
    // Remembers the count so that the "ready" of an earlier page does not end the wait: with one
    // seen already, it waits for the second.
    int before = ready_;
    view_->load(url);
    return runUntil([&] { return ready_ > before; }, 60);
}

void PageDriver::call(const std::string& js) {
    view_->evaluate(
        "try { window." + js +
        " } catch (e) { window.webkit.messageHandlers.gm.postMessage('error: ' + e + ' in " +
        "the call'); }");
}

std::string PageDriver::ask(const std::string& expression) {
    // The running number gives each question its own tag, so a late answer to an earlier question
    // is not taken for this one. The colon keeps "answer1:" from matching "answer12:".
    std::string tag = "answer" + std::to_string(++asked_) + ":";
    size_t from = messages_.size();
    // Promise.resolve takes plain values and promises alike. An expression that throws or whose
    // promise rejects posts no answer, and the result is then an empty text after ten seconds.
    view_->evaluate("Promise.resolve(" + expression +
                    ").then((v) => window.webkit.messageHandlers.gm"
                    ".postMessage('" +
                    tag + "' + v))");
    std::string answer;
    runUntil(
        [&] {
            for (size_t i = from; i < messages_.size(); ++i)
                if (messages_[i].rfind(tag, 0) == 0) {
                    answer = messages_[i].substr(tag.size());
                    return true;
                }
            return false;
        },
        10);
    return answer;
}

// Asks something trivial: scripts run in the order they were handed over, so once this answer is
// back the earlier calls have run too.
void PageDriver::sync() {
    ask("0");
}

bool PageDriver::resize(int width, int height) {
    gtk_window_resize(GTK_WINDOW(window_), width, height);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    // Each round asks the page itself, because the window changes size some time after the request
    // and the page learns of it later still.
    return runUntil([&] { return ask("window.innerWidth + 'x' + window.innerHeight") == size; },
                    30);
}

long PageDriver::callbacks() {
    std::string text = ask("window.__nvCallbacks");
    // Minus one means the page gave no answer, which keeps it apart from a true count of zero.
    return text.empty() ? -1 : std::stol(text);
}

bool PageDriver::waitIdle(double seconds) {
    long last = callbacks();
    return runUntil(
        [&] {
            // The page is idle when a quarter of a second adds no callback and no frame is
            // outstanding. With counts 40, 43, 43 the first round fails and the second succeeds if
            // no frame is pending. The pending check is needed because a frame that was asked for
            // but has not run yet does not show in the count.
            runFor(0.25);
            long now = callbacks();
            bool still = now == last && ask("window.__nvPendingFrames()") == "0";
            last = now;
            return still;
        },
        seconds);
}

bool PageDriver::waitDrawn(double seconds) {
    // Taken before the wait, so callbacks that ran earlier do not count as the new drawing.
    long start = callbacks();
    return runUntil([&] { return ask("window.__nvPendingFrames()") == "0" || callbacks() > start; },
                    seconds);
}

Pixels PageDriver::snapshot() {
    cairo_surface_t* surface = nullptr;
    bool done = false;
    // The callback below is a plain C function pointer and cannot capture, so the addresses of the
    // two locals travel through this struct.
    struct Wait {
        cairo_surface_t** surface;
        bool* done;
    } wait{&surface, &done};
    webkit_web_view_get_snapshot(
        webView(), WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_TRANSPARENT_BACKGROUND,
        nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
            auto* w = static_cast<Wait*>(data);
            *w->surface =
                webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, nullptr);
            *w->done = true;
        },
        &wait);
    runUntil([&] { return done; }, 60);
    Pixels pixels;
    // A failed snapshot returns a picture of width 0, which callers can test for.
    if (!surface) return pixels;
    // Copies the snapshot into an image surface of known format, whose memory can be read directly
    // whatever kind of surface came back.
    cairo_surface_t* image =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cairo_image_surface_get_width(surface),
                                   cairo_image_surface_get_height(surface));
    cairo_t* cr = cairo_create(image);
    cairo_set_source_surface(cr, surface, 0, 0);
    // SOURCE replaces the target pixels, alpha included, where the default operator would blend
    // over them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    cairo_destroy(cr);
    // Cairo requires a flush before the pixel memory is read, so that pending drawing is in it.
    cairo_surface_flush(image);
    pixels.width = cairo_image_surface_get_width(image);
    pixels.height = cairo_image_surface_get_height(image);
    int stride = cairo_image_surface_get_stride(image);
    const unsigned char* data = cairo_image_surface_get_data(image);
    // Rows are stride bytes apart, which may be more than the pixels need, so they are copied one
    // by one. The result has no gaps, as Pixels::at expects: in a picture 640 wide, pixel (5, 2)
    // is entry 2 * 640 + 5 = 1285.
    for (int y = 0; y < pixels.height; ++y) {
        const auto* row = reinterpret_cast<const unsigned*>(data + static_cast<size_t>(y) * stride);
        pixels.argb.insert(pixels.argb.end(), row, row + pixels.width);
    }
    cairo_surface_destroy(image);
    cairo_surface_destroy(surface);
    return pixels;
}

}  // namespace nivora::test
