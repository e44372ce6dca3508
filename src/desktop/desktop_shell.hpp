#pragma once
// The desktop as the program keeps it: our icon layer (unless the user turned it off), the
// scripts it answers, and the poller that asks them.
#include <memory>

#include "desktop/finder_poller.hpp"
#include "desktop/icon_layer.hpp"
#include "desktop/layer_scripting.hpp"
#include "platform/desktop_ports.hpp"
#include "platform/platform.hpp"

namespace nivora {

// The user default that turns the icon layer off when false.
inline constexpr const char* kIconLayerKey = "desktopIcons";

class DesktopShell {
  public:
    DesktopShell(const Platform& platform, DesktopPorts& ports);
    ~DesktopShell();
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    // Shows the icon layer when the setting allows; until then every script is refused.
    void showIcons();
    FinderPoller& poller() { return *poller_; }
    // The scripts the icon layer answers; safe from any thread.
    DesktopScripting& scripting() { return scripting_; }
    IconLayer* layer() { return layer_.get(); }

  private:
    LayerScripting scripting_;
    LayerMouse noClicks_;
    std::unique_ptr<IconLayer> layer_;
    std::shared_ptr<FinderPoller> poller_;
};

}  // namespace nivora
