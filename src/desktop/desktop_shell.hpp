#pragma once
// The desktop as the program keeps it: our icon layer (unless the user turned it off), the model
// it keeps up to date and the ages of its entries.
#include <functional>
#include <memory>
#include <vector>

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
    // Stores the setting and makes the layer, shown at once once icons show, or takes it away.
    void setOn(bool on);
    bool on() const { return layer_ != nullptr; }
    // Hears of each layer made and of each taken away (none), of the present state at once:
    // whoever hooks into the layer.
    void onLayer(std::function<void(IconLayer*)> hook);
    IconLayer* layer() { return layer_.get(); }

  private:
    void makeLayer();
    void tell();

    IconLayer::Ports ports_;
    IconModel& model_;
    IconAges ages_;
    std::unique_ptr<IconLayer> layer_;
    std::vector<std::function<void(IconLayer*)>> hooks_;
    bool showing_ = false;  // icons show from the launch on
};

}  // namespace nivora
