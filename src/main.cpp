// Process entry: options that need no display, the X11 check, one copy per session, then the
// application on GLib's main loop until SIGTERM or SIGINT.
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

#include "app/app_delegate.hpp"
#include "app/asset_root.hpp"
#include "app/log.hpp"
#include "app/options.hpp"
#include "build_config.hpp"
#include "platform/linux/desktop_stacking.hpp"
#include "platform/linux/gdk_screens.hpp"
#include "platform/linux/gio_file_actions.hpp"
#include "platform/linux/glib_main_loop.hpp"
#include "platform/linux/gtk_desktop_windows.hpp"
#include "platform/linux/gtk_icon_layer.hpp"
#include "platform/linux/inotify_folder_watcher.hpp"
#include "platform/linux/json_file_defaults.hpp"
#include "platform/linux/linux_workspace.hpp"
#include "platform/linux/single_instance.hpp"
#include "platform/linux/snapshot_main.hpp"
#include "platform/linux/worker_queue.hpp"
#include "platform/linux/xbel_recent_files.hpp"
#include "platform/linux/xdg_paths.hpp"

namespace {

constexpr const char* kUsage = R"(Usage: nivora [OPTION...]
Turns the X11 desktop into an animated snow globe. Settings live in the tray menu.

  --scene ID        show this scene (christmas, santa, alpine, cabin, castle, nativity,
                    paris, newyork, london, tokyo, rome, beach, cherry, ocean, icerink,
                    arctic, chapelbridge, ruins, kelp); settings are then not stored
  --fall KIND       falling things: auto, snow, rain, leaves, petals, glitter, bubbles, none
  --zoom N          globe size: 1 full screen, 0 on a stand (-0.7 to 1)
  --room ID         room around a standing globe: dusk or desk
  --time HOUR       hour of day for the painted looks (default: the clock)
  --theme ID        look: globe, room, library, garden, garden2, winter, beach, winterland,
                    village, shelves, globe-glass, globe-old
  --web FOLDER      asset folder (default: found beside the program)
  --web-engine      draw the globe with the web page instead of OpenGL
  --bury A,B        bury these desktop icons under snow
  --pause           start paused
  --skip-welcome    no welcome panel on first run
  --selftest        make a shelf from the selected icons 6 seconds after start
  --snapshot FILE   render offscreen, no display needed, and write a PNG; with
                    --size WxH (screen points, default 1440x900), --scale S (backing
                    scale, default 1) and --seconds T (simulated time, default 2)
  --help            show this help and exit
  --version         show the version and exit
)";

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
        std::fputs(kUsage, stdout);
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
    DesktopStacking stacking;
    GtkDesktopWindows windows(web, &stacking);
    GtkIconLayerWindows layerWindows(stacking);
    GioFileActions files;
    InotifyFolderWatcher folders;
    XbelRecentFiles recent(XbelRecentFiles::defaultFile());
    DesktopPorts desktop{layerWindows, files, folders, recent};
    Platform platform{loop, queues, screens, defaults, workspace, paths, &windows, &desktop};

    AppDelegate app(platform, options);
    app.applicationDidFinishLaunching();
    loop.run();
    return 0;
}
