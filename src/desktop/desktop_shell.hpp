#pragma once
// The desktop as the program keeps it: our icon layer (unless the user turned it off), the model
// it keeps up to date and the ages of its entries.
#include <memory>

#include "desktop/icon_ages.hpp"
#include "desktop/icon_layer.hpp"
#include "desktop/icon_model.hpp"
#include "platform/desktop_ports.hpp"
#include "platform/platform.hpp"

namespace nivora {

// The user default that turns the icon layer off when false.
inline constexpr const char* kIconLayerKey = "desktopIcons";

class DesktopShell {
  public:
    // The shell keeps model up to date; model outlives it.
    DesktopShell(const Platform& platform, DesktopPorts& ports, IconModel& model);
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    // Shows the icon layer when the setting allows; until then the model is empty.
    void showIcons();
    IconLayer* layer() { return layer_.get(); }

  private:
    IconModel& model_;
    IconAges ages_;
    std::unique_ptr<IconLayer> layer_;
};

}  // namespace nivora
