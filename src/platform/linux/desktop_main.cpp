#include "platform/linux/desktop_main.hpp"

#include <gtk/gtk.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "app/application.hpp"
#include "app/asset_root.hpp"
#include "base/log.hpp"
#include "base/translation.hpp"
#include "build_config.hpp"
#include "platform/linux/app_indicator_tray.hpp"
#include "platform/linux/dbus_power.hpp"
#include "platform/linux/desktop_stacking.hpp"
#include "platform/linux/gdk_screens.hpp"
#include "platform/linux/gio_file_actions.hpp"
#include "platform/linux/glib_main_loop.hpp"
#include "platform/linux/gtk_app.hpp"
#include "platform/linux/gtk_desktop_windows.hpp"
#include "platform/linux/gtk_icon_layer.hpp"
#include "platform/linux/gtk_info_windows.hpp"
#include "platform/linux/gtk_overlay_windows.hpp"
#include "platform/linux/gtk_panels.hpp"
#include "platform/linux/gtk_shelf_editor.hpp"
#include "platform/linux/inotify_folder_watcher.hpp"
#include "platform/linux/json_file_defaults.hpp"
#include "platform/linux/linux_workspace.hpp"
#include "platform/linux/page_painting.hpp"
#include "platform/linux/web_module.hpp"
#include "platform/linux/worker_queue.hpp"
#include "platform/linux/x11_hot_keys.hpp"
#include "platform/linux/x11_mouse_watch.hpp"
#include "platform/linux/xbel_recent_files.hpp"
#include "platform/linux/xdg_login_item.hpp"
#include "platform/linux/xdg_paths.hpp"
#include "settings/options.hpp"

namespace nivora {
namespace {

bool x11DisplayReachable() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    gdk_set_allowed_backends("x11");
    gtk_disable_setlocale();  // the program's start chose the locale, numbers kept in "C"
    return gtk_init_check(nullptr, nullptr);
}

// The adapters live as long as the application runs on them.
struct Desktop {
    explicit Desktop(const Options& options, const Paths& paths)
        : workspace(paths.support / "icons"),
          assets(findAssetRoot(options)),
          web(assets),
          windows(web, &stacking),
          layerWindows(stacking),
          overlays(web, stacking),
          recent(XbelRecentFiles::defaultFile()),
          login(paths, build::kBundleId) {}

    GlibMainLoop loop;
    WorkerQueueFactory queues;
    GdkScreens screens;
    LinuxWorkspace workspace;
    AssetHandler assets;
    WebModule web;
    DesktopStacking stacking;
    GtkDesktopWindows windows;
    GtkIconLayerWindows layerWindows;
    GtkOverlayWindows overlays;
    X11MouseWatch mouse;
    GioFileActions files;
    InotifyFolderWatcher folders;
    XbelRecentFiles recent;
    DesktopPorts desktopPorts{layerWindows, files, folders, recent};
    AppIndicatorTray tray{build::kBundleId};
    DbusPower power;
    X11HotKeys hotKeys;
    XdgLoginItem login;
    GtkInfoWindows info{build::kBundleId};
    GtkPanels panels;
    GtkShelfEditWindows shelfEditor;
};

}  // namespace

int runOnDesktop(int argc, char** argv) {
    choosePagePainting();  // first: the environment is read by threads started from here on
    // Screen-sized buffers freed at a resize go back to the system; glibc's adaptive threshold
    // would otherwise keep them in the heap for good (an hour of resizes grew it by 180 MB).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    Options options(argc, argv);
    Paths paths = xdgPaths();
    JsonFileDefaults defaults(paths.config / "defaults.json");
    // Decoding while the display opens and the session is claimed: the wallpaper shows it first.
    std::optional<PictureAhead> sceneAhead;
    if (auto scene = Application::firstScenePicture(defaults, options)) sceneAhead.emplace(*scene);
    if (!x11DisplayReachable()) {
        std::fprintf(stderr, "nivora: %s\n",
                     printed(_("no X11 display could be opened (DISPLAY=%s).\nNivora draws on X11 "
                               "desktops; Wayland sessions are not supported yet."),
                             std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "")
                         .c_str());
        return 2;
    }
    GtkApp gtk(build::kBundleId);
    if (!gtk.claim(paths.runtime)) return 0;
    setLogFile(paths.support / "debug.log");
    logUnreadableCatalogue(findLocaleRoot(options));

    Desktop desktop(options, paths);
    Platform platform{desktop.loop,      desktop.queues, desktop.screens, defaults,
                      desktop.workspace, paths,          &desktop.windows};
    platform.actions = &gtk;
    platform.tray = &desktop.tray;
    platform.power = &desktop.power;
    platform.hotKeys = &desktop.hotKeys;
    platform.login = &desktop.login;
    platform.info = &desktop.info;
    platform.panels = &desktop.panels;
    platform.desktop = &desktop.desktopPorts;
    platform.overlays = &desktop.overlays;
    platform.mouse = &desktop.mouse;
    platform.windowServer = &desktop.mouse;
    platform.shelfEditor = &desktop.shelfEditor;

    Application app(platform, options, sceneAhead ? &*sceneAhead : nullptr);
    app.launch();
    gtk.run();
    return 0;
}

}  // namespace nivora
