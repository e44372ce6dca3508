/*
 * Builds menu rows as plain data and performs nothing itself. The upper functions fill in single
 * rows, with command as the base that choice and onOff refine. The lower ones read a setting's
 * current value out of gs and compose those rows into a toggle or a submenu. A row offering a
 * number carries both its key and its value as one "key|value" text, so whoever handles the action
 * needs no other context.
 */
#include "menu/menu_items.hpp"

#include <cmath>

#include "base/translation.hpp"
#include "settings/number_text.hpp"
#include "settings/setting_table.hpp"

namespace nivora::menu {
namespace {

// The key must be in the settings table, because the lookup's result is dereferenced unchecked.
const std::vector<LabelledValue>& stepsOf(const std::string& key) {
    return settingKey(key)->steps;
}

std::vector<double> valuesOf(const std::vector<LabelledValue>& choices) {
    std::vector<double> values;
    for (const LabelledValue& c : choices) values.push_back(c.value);
    return values;
}

}  // namespace

MenuItem command(std::string title, std::string action, std::optional<Value> represented,
                 bool ticked) {
    MenuItem item;
    item.title = std::move(title);
    item.action = std::move(action);
    item.represented = std::move(represented);
    item.ticked = ticked;
    return item;
}

MenuItem choice(std::string title, std::string action, Value represented, bool ticked) {
    MenuItem item = command(std::move(title), std::move(action), std::move(represented), ticked);
    item.radio = true;
    return item;
}

MenuItem onOff(std::string title, std::string action, std::optional<Value> represented, bool on) {
    MenuItem item = command(std::move(title), std::move(action), std::move(represented), on);
    item.checkable = true;
    return item;
}

MenuItem disabled(std::string title) {
    MenuItem item;
    item.title = std::move(title);
    item.enabled = false;
    return item;
}

MenuItem separator() {
    MenuItem item;
    item.kind = MenuItem::Kind::separator;
    return item;
}

// Built on disabled, so a header row cannot be chosen either.
MenuItem header(std::string title) {
    MenuItem item = disabled(std::move(title));
    item.kind = MenuItem::Kind::header;
    return item;
}

MenuItem submenu(std::string title, Menu items, bool enabled) {
    MenuItem item;
    item.title = std::move(title);
    item.submenu = std::move(items);
    item.enabled = enabled;
    return item;
}

MenuItem toggle(const Dict& gs, std::string title, const std::string& key) {
    return onOff(std::move(title), "toggle", key, settingFlag(gs, key));
}

std::string keyValue(const std::string& key, double value) {
    return key + "|" + numberText(value);
}

// The strict comparison keeps the earlier index on a tie: for {1, 2, 4} and v = 3 the distances
// are 2, 1, 1 and the result is 1. An empty list gives 0, which is then no valid index; level and
// stepped merely compare it with their loop counter.
std::size_t nearest(const std::vector<double>& values, double v) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < values.size(); ++i)
        if (std::abs(values[i] - v) < std::abs(values[best] - v)) best = i;
    return best;
}

// Ticks by index, not by value, so two steps of equal value could not both be ticked. Labels are
// translated, the represented text is not.
MenuItem level(const Dict& gs, std::string title, const std::string& key) {
    const auto& choices = stepsOf(key);
    const std::size_t ticked = nearest(valuesOf(choices), settingNumber(gs, key));
    Menu items;
    for (std::size_t i = 0; i < choices.size(); ++i)
        items.push_back(choice(_(choices[i].label.c_str()), "set", keyValue(key, choices[i].value),
                               i == ticked));
    return submenu(std::move(title), std::move(items));
}

// With steps 7 and 14, a setting of 7.005 ticks the first and a setting of 10 ticks none.
MenuItem ageChoices(const Dict& gs, std::string title, const std::string& key) {
    const double current = settingNumber(gs, key);
    Menu items;
    for (const LabelledValue& c : stepsOf(key))
        items.push_back(choice(_(c.label.c_str()), "set", keyValue(key, c.value),
                               std::abs(c.value - current) < 0.01));
    return submenu(std::move(title), std::move(items));
}

// The action is "slider" rather than "set", by which fromSubmenu recognises these rows and turns
// them back into a slider.
MenuItem stepped(const Dict& gs, std::string title, const std::string& key) {
    const std::vector<double> steps = settingKey(key)->sliderSteps();
    const std::size_t ticked = nearest(steps, settingNumber(gs, key));
    Menu items;
    for (std::size_t i = 0; i < steps.size(); ++i)
        items.push_back(
            choice(numberText(steps[i]), "slider", keyValue(key, steps[i]), i == ticked));
    return submenu(std::move(title), std::move(items));
}

}  // namespace nivora::menu
