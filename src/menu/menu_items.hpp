#pragma once
// The kinds of rows the menu is made of.
#include <optional>
#include <string>
#include <vector>

#include "menu/menu_choices.hpp"
#include "platform/status_item.hpp"
#include "platform/value.hpp"

namespace nivora::menu {

MenuItem command(std::string title, std::string action, std::optional<Value> represented = {},
                 bool ticked = false);
// One of a group of exclusive choices.
MenuItem choice(std::string title, std::string action, Value represented, bool ticked);
MenuItem disabled(std::string title);
MenuItem separator();
MenuItem header(std::string title);
MenuItem submenu(std::string title, Menu items, bool enabled = true);

// A Bool setting, ticked while it holds.
MenuItem toggle(const Dict& gs, std::string title, const std::string& key);
// Choices of a number setting; exactly one ticked, the nearest (the earlier on equal distance).
MenuItem level(const Dict& gs, std::string title, const std::string& key,
               const std::vector<LevelChoice>& choices);
// Choices of a number setting; ticked within 0.01 of it (none or several may be). An absent
// setting reads as the fallback, or as the first choice without one.
MenuItem ageChoices(const Dict& gs, std::string title, const std::string& key,
                    const std::vector<LevelChoice>& choices,
                    std::optional<double> fallback = std::nullopt);
// A slider shown as the steps of its range, the nearest one ticked.
MenuItem stepped(std::string title, const std::string& key, double value);

// "key|value" with the value in its shortest exact form.
std::string keyValue(const std::string& key, double value);
// The index of the value nearest to v; the earlier on equal distance.
std::size_t nearest(const std::vector<double>& values, double v);

}  // namespace nivora::menu
