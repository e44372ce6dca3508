#pragma once
// The login item of a Linux session: no service, only the XDG autostart entry
// $XDG_CONFIG_HOME/autostart/<id>.desktop.
#include <string>

#include "platform/login_item.hpp"
#include "platform/paths.hpp"

namespace nivora {

class XdgLoginItem : public LoginItem {
  public:
    XdgLoginItem(const Paths& paths, const std::string& appId);

    bool serviceAvailable() const override { return false; }
    bool serviceEnabled() const override { return false; }
    bool setServiceEnabled(bool) override { return false; }
    std::filesystem::path fallbackFile() const override { return entry_; }
    std::filesystem::path program() const override;

  private:
    std::filesystem::path entry_;
};

}  // namespace nivora
