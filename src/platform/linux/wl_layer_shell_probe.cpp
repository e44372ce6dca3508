#include "platform/linux/wl_layer_shell_probe.hpp"

#include <wayland-client.h>

#include <cstdlib>
#include <cstring>

namespace nivora {

WaylandOffer probeWayland() {
    const char* name = std::getenv("WAYLAND_DISPLAY");
    if (!name || !*name) return {};
    wl_display* display = wl_display_connect(nullptr);
    if (!display) return {};
    WaylandOffer offer{true, false};
    wl_registry* registry = wl_display_get_registry(display);
    static const wl_registry_listener listener{
        [](void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
            if (std::strcmp(interface, "zwlr_layer_shell_v1") == 0)
                static_cast<WaylandOffer*>(data)->layerShell = true;
        },
        [](void*, wl_registry*, uint32_t) {}};
    wl_registry_add_listener(registry, &listener, &offer);
    if (wl_display_roundtrip(display) < 0) offer.layerShell = false;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return offer;
}

}  // namespace nivora
