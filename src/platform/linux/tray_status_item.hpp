#pragma once
// The tray icon as a StatusNotifierItem (libayatana-appindicator3) with its menu exported over
// D-Bus; where no StatusNotifier host runs, the library falls back to an XEmbed tray icon.
#include <string>

#include "platform/status_item.hpp"

typedef struct _AppIndicator AppIndicator;
typedef struct _GtkWidget GtkWidget;

namespace nivora {

class TrayStatusItem : public StatusItem {
  public:
    explicit TrayStatusItem(const std::string& appId);
    ~TrayStatusItem() override;
    TrayStatusItem(const TrayStatusItem&) = delete;
    TrayStatusItem& operator=(const TrayStatusItem&) = delete;

    void show(const StatusIcon& icon, const Menu& menu,
              std::function<void(const MenuItem&)> chosen) override;

  private:
    std::string appId_;
    AppIndicator* indicator_ = nullptr;
    GtkWidget* widget_ = nullptr;
    std::function<void(const MenuItem&)> chosen_;
};

}  // namespace nivora
