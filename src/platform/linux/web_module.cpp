/*
 * Loads the web engine from a separate module when the first view is asked for. createView() goes
 * through engine(), which finds and opens the module once and keeps the factory its entry makes.
 * If a step fails, the reason is logged and views are blank widgets instead.
 */
#include "platform/linux/web_module.hpp"

#include <gmodule.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <string>

#include "base/log.hpp"
#include "build_config.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

const Log log{"web"};

// Beside the program, as in the build tree, or where the install puts it.
Expected<fs::path> findModule() {
    std::error_code ec;
    // The link gives the running program's real place, whatever the working folder. For
    // /usr/bin/nivora the folder is /usr/bin, and the installed module is looked for under /usr.
    const fs::path folder = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec) return failErrno(ec.value(), "the program's own path is unknown");
    const fs::path installed = folder.parent_path() / build::kModuleDir / build::kWebModule;
    for (const fs::path& file : {folder / build::kWebModule, installed})
        if (fs::is_regular_file(file, ec)) return file;
    return fail(ErrorKind::notFound, std::string("no ") + build::kWebModule + " in " +
                                         folder.string() + " or " +
                                         installed.parent_path().string());
}

Expected<std::unique_ptr<GtkWebViewFactory>> openModule(const AssetHandler& assets) {
    const fs::path file = TRY(findModule());
    GModule* module = g_module_open(file.c_str(), G_MODULE_BIND_LOCAL);
    if (!module) return fail(ErrorKind::unsupported, g_module_error());
    gpointer entry = nullptr;
    if (!g_module_symbol(module, "nivora_make_web_views", &entry)) {
        // Copied before the module is closed, as GLib keeps the message in storage that a later
        // module call may replace.
        std::string why = g_module_error();
        g_module_close(module);
        return fail(ErrorKind::unsupported, why);
    }
    // WebKit's types stay registered with GLib: its code must stay mapped for good.
    g_module_make_resident(module);
    // The symbol is a variable holding a function pointer, so the lookup gives the variable's
    // address, which is read once before the call.
    return (*static_cast<MakeWebViews* const*>(entry))(assets);
}

// What a window holds when there is no engine: an empty widget, and no page ever loads.
class BlankView : public GtkWebView {
  public:
    // A new widget has a floating reference; sinking it makes this object an owner, whether or not
    // a window ever holds the widget.
    BlankView() : widget_(GTK_WIDGET(g_object_ref_sink(gtk_drawing_area_new()))) {}
    ~BlankView() override {
        // Destroying takes the widget out of its container; the unref then gives up the reference
        // taken in the constructor.
        gtk_widget_destroy(widget_);
        g_object_unref(widget_);
    }
    BlankView(const BlankView&) = delete;
    BlankView& operator=(const BlankView&) = delete;

    void load(const std::string&) override {}
    void evaluate(const std::string&) override {}
    void onMessage(std::function<void(const std::string&)>) override {}
    GtkWidget* widget() const override { return widget_; }

  private:
    GtkWidget* widget_;
};

}  // namespace

std::unique_ptr<GtkWebView> WebModule::createView(const WebViewOptions& options) {
    if (GtkWebViewFactory* views = engine()) return views->createView(options);
    return std::make_unique<BlankView>();
}

GtkWebViewFactory* WebModule::engine() {
    if (opened_) return engine_.get();
    // Set before the attempt, so a failure is not tried or logged again: engine_ stays null and
    // later calls return that.
    opened_ = true;
    auto made = openModule(assets_);
    if (made)
        engine_ = std::move(*made);
    else
        log.error("The pages' engine could not be loaded, so no page is shown: " +
                  made.error().text);
    return engine_.get();
}

}  // namespace nivora
