#pragma once
// The globe settings: 41 keys with their defaults, how they are read, stored and turned into JSON.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/options.hpp"
#include "platform/user_defaults.hpp"
#include "platform/value.hpp"

namespace nivora {

// The known keys and their defaults, in declaration order.
const std::vector<std::pair<std::string, Value>>& settingDefaults();
Dict gDefaults();

// Any number reads as itself and a Bool as 0 or 1; nothing for an absent key or another type.
std::optional<double> numberSetting(const Dict& gs, const std::string& key);
// The same, reading nothing as 0.
double gNum(const Dict& gs, const std::string& key);
bool gBool(const Dict& gs, const std::string& key);
// The string under key, or null when absent or not a string.
const std::string* textSetting(const Dict& gs, const std::string& key);
// The string under key, or fallback when absent or not a string.
std::string gString(const Dict& gs, const std::string& key, const std::string& fallback);

// The settings as pages receive them: "train", "track" and "smoke" always false.
nlohmann::json pageSettings(const Dict& gs);
// Their compact JSON text; "{}" when a text in them is not UTF-8.
std::string gsJSON(const Dict& gs);

struct LoadedSettings {
    Dict gs;
    bool useMetal = true;  // the GPU engine may draw the globe
};
// Defaults, then the stored keys that are known, then the command-line overrides.
LoadedSettings loadSettings(const UserDefaults& defaults, const Options& options);
void storeSettings(UserDefaults& defaults, const Dict& gs);
// A run started with "--scene", "--fall" or "--zoom" keeps its settings to itself.
bool settingsStoredOnPush(const Options& options);

// "key|value" as the menu writes it: exactly two non-empty pieces, the second a number.
std::optional<std::pair<std::string, double>> parseKeyValue(const std::string& text);

}  // namespace nivora
