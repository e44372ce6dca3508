#pragma once
// What the Wayland compositor of WAYLAND_DISPLAY offers, asked before GTK opens any display, so
// that the program can still choose X11 when a Wayland client could not be the desktop.

namespace nivora {

struct WaylandOffer {
    bool reached = false;     // a compositor answered
    bool layerShell = false;  // it offers zwlr_layer_shell_v1
};

WaylandOffer probeWayland();

}  // namespace nivora
