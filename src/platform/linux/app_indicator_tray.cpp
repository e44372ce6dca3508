/*
 * Puts the application's status icon in the tray and rebuilds its menu on each show(). The first
 * call creates the indicator and later calls update it in place, while the stored callback and the
 * menu are replaced together. A chosen item travels from the GTK menu through chosen_ to the
 * caller.
 */
#include "platform/linux/app_indicator_tray.hpp"

#include <gtk/gtk.h>
#include <libayatana-appindicator/app-indicator.h>

#include "base/log.hpp"
#include "platform/linux/gtk_menu_builder.hpp"

namespace nivora {
namespace {

const Log log{"tray"};

}  // namespace

AppIndicatorTray::AppIndicatorTray(const std::string& appId) : appId_(appId) {}

AppIndicatorTray::~AppIndicatorTray() {
    if (indicator_) g_object_unref(indicator_);
    if (widget_) g_object_unref(widget_);
}

void AppIndicatorTray::show(const StatusIcon& icon, const Menu& menu,
                            std::function<void(const MenuItem&)> chosen) {
    const bool themed = gtk_icon_theme_has_icon(gtk_icon_theme_get_default(), icon.symbol.c_str());
    // A symbol the icon theme lacks is replaced by the icon named after the application id, and
    // fallbackTitle then appears as the label beside it.
    const std::string name = themed ? icon.symbol : appId_;
    if (!indicator_) {
        indicator_ = app_indicator_new(appId_.c_str(), name.c_str(),
                                       APP_INDICATOR_CATEGORY_APPLICATION_STATUS);
        app_indicator_set_title(indicator_, "Nivora");
        app_indicator_set_status(indicator_, APP_INDICATOR_STATUS_ACTIVE);
        auto connection = +[](AppIndicator*, gboolean connected, gpointer) {
            if (!connected)
                log.info("no StatusNotifier host: the tray icon falls back to the XEmbed tray",
                         "fallback");
        };
        g_signal_connect(indicator_, "connection-changed", G_CALLBACK(connection), nullptr);
    }
    app_indicator_set_icon_full(indicator_, name.c_str(), icon.description.c_str());
    app_indicator_set_label(indicator_, themed ? "" : icon.fallbackTitle.c_str(), "");
    chosen_ = std::move(chosen);
    GtkWidget* built = buildGtkMenu(menu, [this](const MenuItem& item) { chosen_(item); });
    // Sinking the floating reference gives widget_ a share of its own, which the next show() or
    // the destructor gives back.
    g_object_ref_sink(built);
    app_indicator_set_menu(indicator_, GTK_MENU(built));
    // The old menu goes after the indicator has taken the new one, so the indicator is not left
    // with a destroyed menu.
    if (widget_) {
        gtk_widget_destroy(widget_);
        g_object_unref(widget_);
    }
    widget_ = built;
}

}  // namespace nivora
