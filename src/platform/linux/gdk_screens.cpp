/*
 * Turns GDK's monitor signals and the root window's property events into one waiting check, which
 * builds the list of screens anew and calls the handlers only when it differs from last_. A
 * compositing change goes to check() at once, without the wait. The constructor fills last_ at its
 * end, so that the first check has a list to compare with.
 */
#include "platform/linux/gdk_screens.hpp"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include <algorithm>

namespace nivora {

// The three lists run in parallel: workarea and scale need an entry for each one in geometry. Two
// monitors both at 0,0 and 1920 x 1080 with scales 1 and 2 become one screen of scale 2, with the
// first one's work area.
std::vector<Screen> monitorScreens(const std::vector<GdkRectangle>& geometry,
                                   const std::vector<GdkRectangle>& workarea,
                                   const std::vector<int>& scale) {
    auto rect = [](const GdkRectangle& r) {
        return Rect{double(r.x), double(r.y), double(r.width), double(r.height)};
    };
    std::vector<Screen> screens;
    for (size_t i = 0; i < geometry.size(); ++i) {
        const Rect frame = rect(geometry[i]);
        const auto same = std::find_if(screens.begin(), screens.end(),
                                       [&](const Screen& s) { return s.frame == frame; });
        if (same != screens.end())
            same->scale = std::max(same->scale, double(scale[i]));
        else
            screens.push_back(Screen{frame, rect(workarea[i]), double(scale[i])});
    }
    return screens;
}

GdkScreens::GdkScreens() : display_(gdk_display_get_default()) {
    auto changed = +[](GdkDisplay*, GdkMonitor*, gpointer self) {
        auto* screens = static_cast<GdkScreens*>(self);
        // The set of monitors is new, so the signals on the single monitors are connected anew
        // before the check is asked for.
        screens->watchMonitors();
        screens->checkSoon();
    };
    signals_.push_back(g_signal_connect(display_, "monitor-added", G_CALLBACK(changed), this));
    signals_.push_back(g_signal_connect(display_, "monitor-removed", G_CALLBACK(changed), this));
    // Clear windows show only with a compositing manager: its coming or going changes what
    // every screen can show.
    auto composited = +[](GdkScreen*, gpointer self) { static_cast<GdkScreens*>(self)->check(); };
    screen_ = gdk_display_get_default_screen(display_);
    compositedSignal_ =
        g_signal_connect(screen_, "composited-changed", G_CALLBACK(composited), this);
    watchMonitors();
    // Panels that come, go or resize change the work area, which the root window announces.
    if (GDK_IS_X11_DISPLAY(display_)) {
        root_ = gdk_get_default_root_window();
        // Adds to the events already chosen: without the property mask the X server would not
        // report the work area's changes, and without the old mask others would be lost.
        gdk_window_set_events(
            root_, GdkEventMask(gdk_window_get_events(root_) | GDK_PROPERTY_CHANGE_MASK));
        gdk_window_add_filter(root_, &GdkScreens::rootEvent, this);
    }
    last_ = list();
}

GdkScreens::~GdkScreens() {
    // The waiting check, the filter and the signals all hold a bare pointer to this object, so
    // each has to go before it does.
    if (pending_) g_source_remove(pending_);
    if (root_) gdk_window_remove_filter(root_, &GdkScreens::rootEvent, this);
    for (auto [monitor, id] : monitorSignals_) g_signal_handler_disconnect(monitor, id);
    for (gulong id : signals_) g_signal_handler_disconnect(display_, id);
    g_signal_handler_disconnect(screen_, compositedSignal_);
}

void GdkScreens::watchMonitors() {
    for (auto [monitor, id] : monitorSignals_) g_signal_handler_disconnect(monitor, id);
    monitorSignals_.clear();
    auto changed =
        +[](GObject*, GParamSpec*, gpointer self) { static_cast<GdkScreens*>(self)->checkSoon(); };
    for (int i = 0, n = gdk_display_get_n_monitors(display_); i < n; ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display_, i);
        for (const char* what : {"notify::geometry", "notify::workarea", "notify::scale-factor"})
            monitorSignals_.emplace_back(
                monitor, g_signal_connect(monitor, what, G_CALLBACK(changed), this));
    }
}

GdkFilterReturn GdkScreens::rootEvent(GdkXEvent* xevent, GdkEvent*, gpointer self) {
    auto* e = static_cast<XEvent*>(xevent);
    if (e->type == PropertyNotify &&
        e->xproperty.atom == gdk_x11_get_xatom_by_name_for_display(
                                 static_cast<GdkScreens*>(self)->display_, "_NET_WORKAREA"))
        static_cast<GdkScreens*>(self)->checkSoon();
    // The event is only looked at, so GDK and other filters still get it.
    return GDK_FILTER_CONTINUE;
}

void GdkScreens::checkSoon() {
    if (pending_) return;
    // Default priority, above that of an idle source, keeps a busy stretch of redrawing from
    // holding the check back.
    pending_ = g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer self) -> gboolean {
            auto* screens = static_cast<GdkScreens*>(self);
            // Cleared before the check, so that a change a handler causes can ask for another one.
            screens->pending_ = 0;
            screens->check();
            return G_SOURCE_REMOVE;
        },
        this, nullptr);
}

void GdkScreens::check() {
    auto now = list();
    if (now == last_) return;
    // Stored before the handlers are told: a check that starts inside one of them compares with
    // the new list and does not tell the same change twice.
    last_ = std::move(now);
    tell();
}

void GdkScreens::tell() {
    for (auto& handler : handlers_) handler();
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
    // Without a primary monitor the order is GDK's own.
    if (primary) add(primary);
    for (int i = 0, n = gdk_display_get_n_monitors(display_); i < n; ++i) {
        GdkMonitor* monitor = gdk_display_get_monitor(display_, i);
        if (monitor != primary) add(monitor);
    }
    std::vector<Screen> screens = monitorScreens(geometry, workarea, scale);
    // Compositing belongs to the whole GdkScreen, so each entry gets the same answer.
    for (Screen& screen : screens) screen.composited = gdk_screen_is_composited(screen_);
    return screens;
}

void GdkScreens::onChange(std::function<void()> handler) {
    handlers_.push_back(std::move(handler));
}

}  // namespace nivora
