#pragma once
// The tray icon as a StatusNotifierItem (libayatana-appindicator3) with its menu exported over
// D-Bus; where no StatusNotifier host runs, the library falls back to an XEmbed tray icon.
#include <string>

#include "platform/tray.hpp"

typedef struct _AppIndicator AppIndicator;
typedef struct _GtkWidget GtkWidget;

namespace nivora {

class AppIndicatorTray : public Tray {
  public:
    explicit AppIndicatorTray(const std::string& appId);
    ~AppIndicatorTray() override;
    AppIndicatorTray(const AppIndicatorTray&) = delete;
    AppIndicatorTray& operator=(const AppIndicatorTray&) = delete;

    void show(const StatusIcon& icon, const Menu& menu,
              std::function<void(const MenuItem&)> chosen) override;

  private:
    std::string appId_;
    AppIndicator* indicator_ = nullptr;
    GtkWidget* widget_ = nullptr;
    std::function<void(const MenuItem&)> chosen_;
};

}  // namespace nivora
