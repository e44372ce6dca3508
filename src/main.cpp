// Process entry: options that need no display, the X11 check, one copy per session, then the
// application on GLib's main loop until SIGTERM or SIGINT.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

#include "app/app_delegate.hpp"
#include "app/asset_root.hpp"
#include "app/log.hpp"
#include "app/options.hpp"
#include "app/usage.hpp"
#include "build_config.hpp"
#include "platform/linux/gdk_screens.hpp"
#include "platform/linux/glib_main_loop.hpp"
#include "platform/linux/gtk_desktop_windows.hpp"
#include "platform/linux/json_file_defaults.hpp"
#include "platform/linux/linux_workspace.hpp"
#include "platform/linux/single_instance.hpp"
#include "platform/linux/snapshot_main.hpp"
#include "platform/linux/worker_queue.hpp"
#include "platform/linux/xdg_paths.hpp"

namespace {

bool x11DisplayReachable() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    gdk_set_allowed_backends("x11");
    return gtk_init_check(nullptr, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace nivora;
    Options options(argc, argv);
    if (options.has("--help")) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options.has("--version")) {
        std::printf("nivora %s\n", build::kVersion);
        return 0;
    }
    if (options.has("--snapshot")) return runSnapshot(argc, argv);
    if (!x11DisplayReachable()) {
        std::fprintf(stderr,
                     "nivora: no X11 display could be opened (DISPLAY=%s).\n"
                     "Nivora draws on X11 desktops; Wayland sessions are not supported yet.\n",
                     std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
        return 2;
    }

    Paths paths = xdgPaths();
    SingleInstance instance(build::kBundleId, paths.runtime);
    if (!instance.claim()) return 0;
    setLogFile(paths.support / "debug.log");

    GlibMainLoop loop;
    WorkerQueueFactory queues;
    GdkScreens screens;
    JsonFileDefaults defaults(paths.config / "defaults.json");
    LinuxWorkspace workspace(paths.support / "icons");
    AssetHandler assets(findAssetRoot(options));
    WebKitEngine web(assets);
    GtkDesktopWindows windows(web);
    Platform platform{loop, queues, screens, defaults, workspace, paths, &windows};

    AppDelegate app(platform, options);
    app.applicationDidFinishLaunching();
    loop.run();
    return 0;
}
