#pragma once
// The desktop's own keyboard shortcuts that run a command line (GNOME's custom keybindings):
// where a Wayland session lets no program grab a key for itself.
#include <string>
#include <vector>

#include "base/expected.hpp"

namespace nivora {

struct CustomShortcut {
    std::string name;
    std::string command;
    std::string binding;  // GTK's accelerator form: "<Control><Alt>s"
    bool operator==(const CustomShortcut&) const = default;
};

class CustomShortcuts {
  public:
    virtual ~CustomShortcuts() = default;
    virtual std::vector<CustomShortcut> list() const = 0;
    // After the desktop's own, in order.
    virtual Expected<> add(const std::vector<CustomShortcut>& shortcuts) = 0;
    // Every shortcut equal to one of these.
    virtual Expected<> remove(const std::vector<CustomShortcut>& shortcuts) = 0;
};

}  // namespace nivora
