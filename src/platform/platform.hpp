#pragma once
// Everything the core may ask of the platform, handed to it at construction.
#include "platform/app_actions.hpp"
#include "platform/custom_shortcuts.hpp"
#include "platform/desktop_ports.hpp"
#include "platform/folder_watch.hpp"
#include "platform/hot_keys.hpp"
#include "platform/info_windows.hpp"
#include "platform/login_item.hpp"
#include "platform/main_loop.hpp"
#include "platform/mouse_watch.hpp"
#include "platform/overlay_windows.hpp"
#include "platform/panels.hpp"
#include "platform/paths.hpp"
#include "platform/power.hpp"
#include "platform/preferences_window.hpp"
#include "platform/screens.hpp"
#include "platform/serial_queue.hpp"
#include "platform/settings_store.hpp"
#include "platform/shelf_editor.hpp"
#include "platform/tray.hpp"
#include "platform/user_folders.hpp"
#include "platform/windows.hpp"
#include "platform/workspace.hpp"

namespace nivora {

struct Platform {
    MainLoop& main;
    QueueFactory& queues;
    Screens& screens;
    SettingsStore& defaults;
    Workspace& workspace;
    Paths paths;
    DesktopWindows* windows = nullptr;  // none: no wallpaper windows are shown
    // The program's place in the session; each may be missing, and its part is then left out.
    AppActions* actions = nullptr;
    Tray* tray = nullptr;
    Power* power = nullptr;
    HotKeys* hotKeys = nullptr;
    // The desktop's own shortcuts, offered where the hot keys cannot work; none: not offered.
    CustomShortcuts* shortcuts = nullptr;
    LoginItem* login = nullptr;
    InfoWindows* info = nullptr;
    Panels* panels = nullptr;
    DesktopPorts* desktop = nullptr;     // none: no desktop icons
    OverlayWindows* overlays = nullptr;  // none: no snow is shown over the icons
    // Clicks anywhere, for desktops whose icons another program draws; none: only clicks on
    // our icon layer are heard.
    MouseWatch* mouse = nullptr;
    WindowServer* windowServer = nullptr;      // none: the pointer is never over the desktop
    ShelfEditWindows* shelfEditor = nullptr;   // none: shelves cannot be edited
    PreferencesWindow* preferences = nullptr;  // none: the settings are in the menu only
    // Watches the settings' folder; none: settings changed by hand are read at the next start.
    FolderWatcher* folders = nullptr;
    // The Desktop folder set to another while running; none: followed at the next start.
    UserFolders* userFolders = nullptr;
};

}  // namespace nivora
