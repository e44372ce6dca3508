#include "platform/linux/gdk_screens.hpp"

namespace nivora {

std::vector<Screen> toGlobalScreens(const std::vector<GdkRectangle>& geometry,
                                    const std::vector<GdkRectangle>& workarea,
                                    const std::vector<int>& scale) {
    std::vector<Screen> screens;
    if (geometry.empty()) return screens;
    const GdkRectangle& first = geometry.front();
    auto flip = [&](const GdkRectangle& r) {
        return Rect{double(r.x - first.x), double((first.y + first.height) - (r.y + r.height)),
                    double(r.width), double(r.height)};
    };
    for (size_t i = 0; i < geometry.size(); ++i)
        screens.push_back(Screen{flip(geometry[i]), flip(workarea[i]), double(scale[i])});
    return screens;
}

GdkScreens::GdkScreens() : display_(gdk_display_get_default()) {
    auto changed = +[](GdkDisplay*, GdkMonitor*, gpointer self) {
        for (auto& handler : static_cast<GdkScreens*>(self)->handlers_) handler();
    };
    signals_.push_back(g_signal_connect(display_, "monitor-added", G_CALLBACK(changed), this));
    signals_.push_back(g_signal_connect(display_, "monitor-removed", G_CALLBACK(changed), this));
}

GdkScreens::~GdkScreens() {
    for (gulong id : signals_) g_signal_handler_disconnect(display_, id);
}

std::vector<Screen> GdkScreens::list() const {
    std::vector<GdkRectangle> geometry, workarea;
    std::vector<int> scale;
    GdkMonitor* primary = gdk_display_get_primary_monitor(display_);
    auto add = [&](GdkMonitor* monitor) {
        GdkRectangle g, w;
        gdk_monitor_get_geometry(monitor, &g);
        gdk_monitor_get_workarea(monitor, &w);
        geometry.push_back(g);
        workarea.push_back(w);
        scale.push_back(gdk_monitor_get_scale_factor(monitor));
    };
    if (primary) add(primary);
    for (int i = 0, n = gdk_display_get_n_monitors(display_); i < n; ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display_, i);
        if (monitor != primary) add(monitor);
    }
    return toGlobalScreens(geometry, workarea, scale);
}

void GdkScreens::onChange(std::function<void()> handler) {
    handlers_.push_back(std::move(handler));
}

}  // namespace nivora
