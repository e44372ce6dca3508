#pragma once
// The tray icon and its menu, described by the core as data; the platform shows them and reports
// the item the user chose.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/value.hpp"

namespace nivora {

struct MenuItem {
    enum class Kind { item, separator, header };
    Kind kind = Kind::item;
    std::string title;
    std::string action;                // the application action it runs; empty: none
    std::optional<Value> represented;  // the action's parameter
    bool enabled = true;
    bool ticked = false;
    bool radio = false;      // one of a group of which at most one is ticked
    bool checkable = false;  // on or off: ticked while on
    std::string key;         // key equivalent shown beside the title, e.g. "q"
    std::vector<MenuItem> submenu;
};

using Menu = std::vector<MenuItem>;

struct StatusIcon {
    std::string symbol;         // icon name of the theme
    std::string fallbackTitle;  // shown when the theme lacks the icon
    std::string description = "Nivora";
};

class Tray {
  public:
    virtual ~Tray() = default;
    // Replaces the icon and the whole menu; chosen runs on the main loop with the item picked.
    virtual void show(const StatusIcon& icon, const Menu& menu,
                      std::function<void(const MenuItem&)> chosen) = 0;
};

}  // namespace nivora
