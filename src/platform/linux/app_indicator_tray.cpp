/*
 * Shows the tray icon and its menu through one indicator, made by the first call of show and kept
 * until the tray is destroyed. Later calls only renew the icon, label, callback and menu. The tray
 * holds its own reference to the current menu, so it can destroy that one once its successor is in
 * place.
 */
#include "platform/linux/app_indicator_tray.hpp"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

#include "base/log.hpp"
#include "platform/linux/gtk_menu_builder.hpp"

namespace nivora {
namespace {

const Log log{"tray"};

// The indicator's fallback is an XEmbed tray icon, which only X11 has: elsewhere it would make a
// status icon that cannot show (and says so with criticals). Without it the indicator waits for
// a StatusNotifier host.
GType indicatorWithoutFallback() {
    // The static registers the type name once per process. Class initialisation starts from a copy
    // of the parent's class, so clearing two pointers leaves the rest of the indicator's
    // behaviour.
    static const GType type = g_type_register_static_simple(
        app_indicator_get_type(), "NivoraIndicatorWithoutFallback", sizeof(AppIndicatorClass),
        +[](gpointer made, gpointer) {
            auto* indicator = static_cast<AppIndicatorClass*>(made);
            indicator->fallback = nullptr;
            indicator->unfallback = nullptr;
        },
        sizeof(AppIndicator), nullptr, GTypeFlags(0));
    return type;
}

}  // namespace

AppIndicatorTray::AppIndicatorTray(const std::string& appId) : appId_(appId) {}

AppIndicatorTray::~AppIndicatorTray() {
    if (indicator_) g_object_unref(indicator_);
    if (widget_) g_object_unref(widget_);
}

void AppIndicatorTray::show(const StatusIcon& icon, const Menu& menu,
                            std::function<void(const MenuItem&)> chosen) {
    const bool themed = gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), icon.symbol.c_str());
    // A symbol the theme lacks gives way to the icon named by appId_, with the fallback title as
    // label; a themed symbol gets an empty label.
    const std::string name = themed ? icon.symbol : appId_;
    if (!indicator_) {
        const bool xembed = GDK_IS_X11_DISPLAY(gdk_display_get_default());
        indicator_ = static_cast<AppIndicator*>(g_object_new(
            xembed ? app_indicator_get_type() : indicatorWithoutFallback(), "id", appId_.c_str(),
            "category", "ApplicationStatus", "icon-name", name.c_str(), nullptr));
        app_indicator_set_title(indicator_, "Nivora");
        app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_ACTIVE);
        auto connection = +[](AppIndicator*, gboolean connected, gpointer xembedTray) {
            if (connected) return;
            log.info(xembedTray ? "no StatusNotifier host: the tray icon falls back to the "
                                  "XEmbed tray"
                                : "no StatusNotifier host: no tray icon until one comes; the "
                                  "preferences window is the way in",
                     "fallback");
        };
        // The handler's data is the xembed flag itself, not the tray, so it depends on no object's
        // lifetime.
        g_signal_connect(indicator_, "connection-changed", G_CALLBACK(connection),
                         GINT_TO_POINTER(xembed));
    }
    app_indicator_set_icon_full(indicator_, name.c_str(), icon.description.c_str());
    app_indicator_set_label(indicator_, themed ? "" : icon.fallbackTitle.c_str(), "");
    chosen_ = std::move(chosen);
    // Items read chosen_ when activated, so they reach the callback of the latest show.
    GtkWidget* built = buildGtkMenu(menu, [this](const MenuItem& item) { chosen_(item); });
    g_object_ref_sink(built);
    app_indicator_set_menu(indicator_, GTK_MENU(built));
    // The old menu goes only after the indicator has taken the new one.
    if (widget_) {
        gtk_widget_destroy(widget_);
        g_object_unref(widget_);
    }
    widget_ = built;
}

}  // namespace nivora
