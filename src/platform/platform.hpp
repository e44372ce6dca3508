#pragma once
// Everything the core may ask of the platform, handed to it at construction.
#include "platform/desktop_ports.hpp"
#include "platform/main_loop.hpp"
#include "platform/paths.hpp"
#include "platform/screens.hpp"
#include "platform/serial_queue.hpp"
#include "platform/user_defaults.hpp"
#include "platform/windows.hpp"
#include "platform/workspace.hpp"

namespace nivora {

struct Platform {
    MainLoop& main;
    QueueFactory& queues;
    Screens& screens;
    UserDefaults& defaults;
    Workspace& workspace;
    Paths paths;
    DesktopWindows* windows = nullptr;  // none: no wallpaper windows are shown
    DesktopPorts* desktop = nullptr;    // none: no desktop icons and no poller
};

}  // namespace nivora
