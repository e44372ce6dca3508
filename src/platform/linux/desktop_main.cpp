#include "platform/linux/desktop_main.hpp"

#include <gtk/gtk.h>
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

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
#include "platform/linux/gio_file_transfer.hpp"
#include "platform/linux/glib_main_loop.hpp"
#include "platform/linux/gsettings_custom_shortcuts.hpp"
#include "platform/linux/gtk_app.hpp"
#include "platform/linux/gtk_desktop_windows.hpp"
#include "platform/linux/gtk_file_clipboard.hpp"
#include "platform/linux/gtk_icon_layer.hpp"
#include "platform/linux/gtk_info_windows.hpp"
#include "platform/linux/gtk_overlay_windows.hpp"
#include "platform/linux/gtk_panels.hpp"
#include "platform/linux/gtk_preferences_window.hpp"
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
#include "render/frame_quality.hpp"
#include "settings/options.hpp"

namespace nivora {
namespace {

bool x11DisplayReachable() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return false;
    gdk_set_allowed_backends("x11");
    gtk_disable_setlocale();  // the program's start chose the locale, numbers kept in "C"
    if (!gtk_init_check(nullptr, nullptr)) return false;
    // GLib uses GTK's translations only where the program has its own catalogue for the
    // language: the direction is the language's all the same.
    gtk_widget_set_default_direction(rightToLeft() ? GTK_TEXT_DIR_RTL : GTK_TEXT_DIR_LTR);
    return true;
}

// A Wayland session's X11 programs run on its Xwayland.
bool throughXwayland() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return wayland && *wayland;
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
    GtkFileClipboard clipboard;
    GioFileTransfer transfers;
    DesktopPorts desktopPorts{layerWindows, files, folders, recent, clipboard, transfers};
    AppIndicatorTray tray{build::kBundleId};
    DbusPower power;
    X11HotKeys hotKeys;
    GsettingsCustomShortcuts shortcuts;
    XdgLoginItem login;
    GtkInfoWindows info{build::kBundleId};
    GtkPanels panels;
    GtkShelfEditWindows shelfEditor;
    GtkPreferencesWindow preferences;
};

}  // namespace

int runOnDesktop(int argc, char** argv) {
    choosePagePainting();  // first: the environment is read by threads started from here on
    // Screen-sized buffers freed at a resize go back to the system; glibc's adaptive threshold
    // would otherwise keep them in the heap for good (an hour of resizes grew it by 180 MB).
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // Before any thread or display: GDK's probe, the renderer and the web processes each start
    // llvmpipe, which reads it once. A user's own value stands.
    setenv("LP_NUM_THREADS",
           std::to_string(softwareRenderThreads(std::thread::hardware_concurrency())).c_str(), 0);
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
    if (auto another = gtk.claim(paths.runtime, argc, argv)) return *another;
    setLogFile(paths.support / "debug.log");
    logUnreadableCatalogue(findLocaleRoot(options));
    // A Wayland session reaches us through Xwayland, where two things of the desktop cannot
    // work as on X11: said once, for whoever wonders why.
    if (throughXwayland())
        Log{"desktop"}.info(std::string("running through Xwayland: the global hot keys reach "
                                        "Nivora only while one of its own X11 windows has the "
                                        "focus; \"gapplication action ") +
                            build::kBundleId +
                            " set-up-shortcuts\" makes them GNOME custom shortcuts, which work "
                            "everywhere (the same again takes them away). The tray icon shows "
                            "only with the AppIndicator extension; the preferences window is the "
                            "way in without it");

    Desktop desktop(options, paths);
    Platform platform{desktop.loop,      desktop.queues, desktop.screens, defaults,
                      desktop.workspace, paths,          &desktop.windows};
    platform.actions = &gtk;
    platform.tray = &desktop.tray;
    platform.power = &desktop.power;
    platform.hotKeys = &desktop.hotKeys;
    // Offered where X11 grabs see only X11 windows: a Wayland session.
    if (throughXwayland()) platform.shortcuts = &desktop.shortcuts;
    platform.login = &desktop.login;
    platform.info = &desktop.info;
    platform.panels = &desktop.panels;
    platform.desktop = &desktop.desktopPorts;
    platform.overlays = &desktop.overlays;
    platform.mouse = &desktop.mouse;
    platform.windowServer = &desktop.mouse;
    platform.shelfEditor = &desktop.shelfEditor;
    platform.preferences = &desktop.preferences;

    Application app(platform, options, sceneAhead ? &*sceneAhead : nullptr);
    app.launch();
    gtk.run();
    return 0;
}

}  // namespace nivora
