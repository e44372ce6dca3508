#pragma once
// The about dialog of GTK, addresses opened with the user's default application, and the
// system's description from os-release and the DMI product name.
#include <string>

#include "platform/info_windows.hpp"

typedef struct _GtkWidget GtkWidget;

namespace nivora {

class GtkInfoWindows : public InfoWindows {
  public:
    explicit GtkInfoWindows(std::string appId) : appId_(std::move(appId)) {}
    ~GtkInfoWindows() override;

    void showAbout(const AboutInfo& about) override;
    void openUri(const std::string& uri) override;
    std::string systemDescription() const override;

  private:
    std::string appId_;
    GtkWidget* about_ = nullptr;
};

}  // namespace nivora
