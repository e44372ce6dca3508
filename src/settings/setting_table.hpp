#pragma once
// The one description of every globe setting: its type, default, allowed values, the option
// that overrides it for one run and the labelled values the menu offers. Defaults, loading, the
// session bus's checks, the renderer, the menu and the help text all read this table.
#include <optional>
#include <string>
#include <vector>

#include "base/expected.hpp"
#include "base/value.hpp"

namespace nivora {

enum class SettingType { flag, number, text };

struct LabelledValue {
    std::string label;
    double value;
};

struct SettingKey {
    std::string name;
    SettingType type = SettingType::flag;
    Value fallback;  // the default
    // A number's range, both ends included.
    double min = 0, max = 0;
    // A text's allowed values, from the catalogue.
    std::vector<std::string> (*choices)() = nullptr;
    // A stored text value of an earlier version, read as the value that replaced it.
    std::string earlierValue, laterValue;
    // The command-line option that sets it for one run, its argument's name and its help.
    std::string option, argument, help;
    std::vector<LabelledValue> steps;  // the menu's labelled values
    int stepsPerUnit = 0;              // a slider: the menu offers its range in these steps

    // The value as it is kept (an earlier text replaced), or why it does not fit.
    Expected<Value> accept(const Value& value) const;
    // A command-line word as this setting's value.
    Expected<Value> parse(const std::string& word) const;
    // What it accepts, as the help and the refusals say it: "-0.7 to 1", "dusk, desk".
    std::string allowed() const;
    // The slider's steps over the whole range, both ends included.
    std::vector<double> sliderSteps() const;
};

// In declaration order.
const std::vector<SettingKey>& settingTable();
// The entry of a key; null for a key the program does not know.
const SettingKey* settingKey(const std::string& name);
// Every key with its default.
Dict defaultSettings();

// The value under a known key when the table accepts it, else the key's default.
double settingNumber(const Dict& gs, const std::string& key);
bool settingFlag(const Dict& gs, const std::string& key);
std::string settingText(const Dict& gs, const std::string& key);

}  // namespace nivora
