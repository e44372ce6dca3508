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
#include "platform/linux/freed_memory.hpp"
#include "platform/linux/gdk_screens.hpp"
#include "platform/linux/gio_file_actions.hpp"
#include "platform/linux/gio_file_transfer.hpp"
#include "platform/linux/gio_trash.hpp"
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
#include "platform/linux/gtk_progress_windows.hpp"
#include "platform/linux/gtk_shelf_editor.hpp"
#include "platform/linux/inotify_folder_watcher.hpp"
#include "platform/linux/json_file_defaults.hpp"
#include "platform/linux/layer_shell_desktop_windows.hpp"
#include "platform/linux/layer_shell_layers.hpp"
#include "platform/linux/linux_workspace.hpp"
#include "platform/linux/page_painting.hpp"
#include "platform/linux/portal_hot_keys.hpp"
#include "platform/linux/sway_version.hpp"
#include "platform/linux/web_module.hpp"
#include "platform/linux/wl_layer_shell_probe.hpp"
#include "platform/linux/worker_queue.hpp"
#include "platform/linux/x11_hot_keys.hpp"
#include "platform/linux/x11_mouse_watch.hpp"
#include "platform/linux/xbel_recent_files.hpp"
#include "platform/linux/xdg_login_item.hpp"
#include "platform/linux/xdg_paths.hpp"
#include "platform/linux/xdg_user_folders.hpp"
#include "platform/platform_choice.hpp"
#include "render/frame_quality.hpp"
#include "settings/options.hpp"

namespace nivora {
namespace {

const Log log{"platform"};

PlatformChoice chooseFromSession() {
    SessionFacts facts;
    if (const char* forced = std::getenv("NIVORA_PLATFORM"); forced && *forced)
        facts.forced = forced;
    const char* display = std::getenv("DISPLAY");
    facts.x11Display = display && *display;
    // Asked only when Wayland may be chosen: an X11 session need not connect anywhere else.
    if (facts.forced != "x11") {
        const WaylandOffer offer = probeWayland();
        facts.waylandDisplay = offer.reached;
        facts.layerShell = offer.layerShell;
    }
    return choosePlatform(facts);
}

// A Wayland session's X11 programs run on its Xwayland.
bool throughXwayland() {
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return wayland && *wayland;
}

bool openDisplay(WindowSystem system) {
    gdk_set_allowed_backends(system == WindowSystem::wayland ? "wayland" : "x11");
    gtk_disable_setlocale();  // the program's start chose the locale, numbers kept in "C"
    if (!gtk_init_check(nullptr, nullptr)) return false;
    // GLib uses GTK's translations only where the program has its own catalogue for the
    // language: the direction is the language's all the same.
    gtk_widget_set_default_direction(rightToLeft() ? GTK_TEXT_DIR_RTL : GTK_TEXT_DIR_LTR);
    return true;
}

// The adapters every window system shares; they live as long as the application runs on them.
struct Session {
    explicit Session(const Options& options, const Paths& paths)
        : workspace(paths.support / "icons"),
          assets(findAssetRoot(options)),
          web(assets),
          login(paths, build::kBundleId),
          userFolders(folders, loop, paths.desktop) {}

    GlibMainLoop loop;
    WorkerQueueFactory queues;
    GdkScreens screens;
    FreedMemory freed{loop, screens};
    LinuxWorkspace workspace;
    AssetHandler assets;
    WebModule web;
    AppIndicatorTray tray{build::kBundleId};
    DbusPower power;
    XdgLoginItem login;
    GtkInfoWindows info{build::kBundleId};
    GtkPreferencesWindow preferences;
    InotifyFolderWatcher folders;  // the settings' folder and user-dirs.dirs
    XdgUserFolders userFolders;
};

// What the desktop is made of on either window system, over its layers: icons, the snow over
// them, the files behind them, the tidy's panels and the shelves editor.
struct DesktopParts {
    DesktopParts(Session& session, DesktopLayers& layers)
        : layerWindows(layers),
          overlays(session.web, layers),
          recent(XbelRecentFiles::defaultFile()),
          panels(layers),
          shelfEditor(layers) {}

    void lend(Platform& platform) {
        platform.desktop = &desktopPorts;
        platform.overlays = &overlays;
        platform.panels = &panels;
        platform.shelfEditor = &shelfEditor;
    }

    GtkIconLayerWindows layerWindows;
    GtkOverlayWindows overlays;
    GioFileActions files;
    InotifyFolderWatcher folders;
    XbelRecentFiles recent;
    GtkFileClipboard clipboard;
    GioFileTransfer transfers;
    GtkProgressWindows progress;
    GioTrashCan trash;
    DesktopPorts desktopPorts{layerWindows, files,     folders,  recent,
                              clipboard,    transfers, progress, trash};
    GtkPanels panels;
    GtkShelfEditWindows shelfEditor;
};

// On X11: windows of the desktop type kept in their order, a mouse watch for another program's
// desktop, hot keys.
struct X11Desktop {
    explicit X11Desktop(Session& session)
        : windows(session.web, stacking), parts(session, stacking) {}

    void lend(Platform& platform) {
        parts.lend(platform);
        platform.windows = &windows;
        platform.hotKeys = &hotKeys;
        // Offered where X11 grabs see only X11 windows: a Wayland session.
        if (throughXwayland()) platform.shortcuts = &shortcuts;
        platform.mouse = &mouse;
        platform.windowServer = &mouse;
    }

    DesktopStacking stacking;
    GtkDesktopWindows windows;
    DesktopParts parts;
    X11MouseWatch mouse;
    X11HotKeys hotKeys;
    GsettingsCustomShortcuts shortcuts;
};

// The global shortcuts of the session's portal, asked on the bus the application holds.
std::unique_ptr<PortalHotKeys> portalHotKeys() {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    auto keys = PortalHotKeys::offered(bus);
    if (bus) g_object_unref(bus);
    return keys;
}

// Sway drew its layers from lists up to 1.8, a newer surface below the older; scene graphs
// (later sway, the other compositors) put it above.
NewerSurface newerSurface() {
    const auto sway = swayVersion();
    const bool lists = sway && (sway->first < 1 || (sway->first == 1 && sway->second < 9));
    log.info(std::string("a newer surface of a layer stacks ") + (lists ? "below" : "above") +
             " the older");
    return lists ? NewerSurface::below : NewerSurface::above;
}

// On Wayland: the same windows as layer surfaces. The icons are ours, so no global mouse watch
// (the layers tell the pointer over them); no global key grabs either.
struct WaylandDesktop {
    explicit WaylandDesktop(Session& session)
        : layers(newerSurface()), windows(session.web, layers), parts(session, layers) {}

    void lend(Platform& platform) {
        parts.lend(platform);
        platform.windows = &windows;
        platform.windowServer = &layers;
        platform.hotKeys = hotKeys.get();
    }

    LayerShellLayers layers;
    LayerShellDesktopWindows windows;
    DesktopParts parts;
    // Where the session's portal has global shortcuts (KDE Plasma); none elsewhere.
    std::unique_ptr<PortalHotKeys> hotKeys = portalHotKeys();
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
    const PlatformChoice choice = chooseFromSession();
    if (!choice.system) {
        std::fprintf(stderr, "nivora: %s\n",
                     printed(_("nothing to draw on: %s."), choice.reason.c_str()).c_str());
        return 2;
    }
    const bool wayland = choice.system == WindowSystem::wayland;
    if (!openDisplay(*choice.system)) {
        // TRANSLATORS: %s is "Wayland" or "X11".
        std::fprintf(
            stderr, "nivora: %s\n",
            printed(_("the %s display could not be opened."), wayland ? "Wayland" : "X11").c_str());
        return 2;
    }
    GtkApp gtk(build::kBundleId);
    if (auto another = gtk.claim(paths.runtime, argc, argv)) return *another;
    setLogFile(paths.support / "debug.log");
    logUnreadableCatalogue(findLocaleRoot(options));
    log.info(std::string(wayland ? "on Wayland: " : "on X11: ") + choice.reason);
    // A Wayland session reaches us through Xwayland, where two things of the desktop cannot
    // work as on X11: said once, for whoever wonders why.
    if (!wayland && throughXwayland())
        Log{"desktop"}.info(std::string("running through Xwayland: the global hot keys reach "
                                        "Nivora only while one of its own X11 windows has the "
                                        "focus; \"gapplication action ") +
                            build::kBundleId +
                            " set-up-shortcuts\" makes them GNOME custom shortcuts, which work "
                            "everywhere (the same again takes them away). The tray icon shows "
                            "only with the AppIndicator extension; the preferences window is the "
                            "way in without it");

    Session session(options, paths);
    Platform platform{session.loop, session.queues,    session.screens,
                      defaults,     session.workspace, paths};
    platform.actions = &gtk;
    platform.tray = &session.tray;
    platform.power = &session.power;
    platform.login = &session.login;
    platform.info = &session.info;
    platform.preferences = &session.preferences;
    platform.folders = &session.folders;
    platform.userFolders = &session.userFolders;
    std::optional<X11Desktop> x11;
    std::optional<WaylandDesktop> waylandDesktop;
    if (wayland)
        waylandDesktop.emplace(session).lend(platform);
    else
        x11.emplace(session).lend(platform);
    // Said once, so that the hot keys can be had all the same.
    if (waylandDesktop && !waylandDesktop->hotKeys) {
        const std::string action = std::string("gapplication action ") + build::kBundleId;
        Log{"desktop"}.info(
            "Wayland lets no program grab keys for the whole desktop: bind the hot keys in the "
            "compositor, in sway's configuration \"bindsym Ctrl+Alt+z exec " +
            action +
            " toggle-zoom\" (Ctrl+Alt+s for make-shelf, Ctrl+Alt+b for bury-selected), in "
            "Hyprland's \"bind = CTRL ALT, Z, exec, " +
            action + " toggle-zoom\"");
    }

    Application app(platform, options, sceneAhead ? &*sceneAhead : nullptr);
    app.launch();
    gtk.run();
    return 0;
}

}  // namespace nivora
