#pragma once
// The kinds of rows the menu is made of.
#include <optional>
#include <string>
#include <vector>

#include "base/value.hpp"
#include "platform/tray.hpp"

namespace nivora::menu {

MenuItem command(std::string title, std::string action, std::optional<Value> represented = {},
                 bool ticked = false);
// One of a group of exclusive choices.
MenuItem choice(std::string title, std::string action, Value represented, bool ticked);
// An on/off item, ticked while on.
MenuItem onOff(std::string title, std::string action, std::optional<Value> represented, bool on);
MenuItem disabled(std::string title);
MenuItem separator();
MenuItem header(std::string title);
MenuItem submenu(std::string title, Menu items, bool enabled = true);

// A Bool setting, ticked while it holds.
MenuItem toggle(const Dict& gs, std::string title, const std::string& key);
// The labelled values of a number setting, as the settings table has them; exactly one ticked,
// the nearest (the earlier on equal distance).
MenuItem level(const Dict& gs, std::string title, const std::string& key);
// The same, ticked within 0.01 of the setting (none or several may be).
MenuItem ageChoices(const Dict& gs, std::string title, const std::string& key);
// A slider shown as the steps of its range, the nearest one ticked.
MenuItem stepped(const Dict& gs, std::string title, const std::string& key);

// "key|value" with the value in its shortest exact form.
std::string keyValue(const std::string& key, double value);
// The index of the value nearest to v; the earlier on equal distance.
std::size_t nearest(const std::vector<double>& values, double v);

}  // namespace nivora::menu
