#pragma once
// GNOME's custom keyboard shortcuts, in GSettings (the settings daemon's media-keys plugin).
#include "platform/custom_shortcuts.hpp"

namespace nivora {

class GsettingsCustomShortcuts final : public CustomShortcuts {
  public:
    std::vector<CustomShortcut> list() const override;
    Expected<> add(const std::vector<CustomShortcut>& shortcuts) override;
    Expected<> remove(const std::vector<CustomShortcut>& shortcuts) override;
};

}  // namespace nivora
