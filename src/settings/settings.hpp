#pragma once
// The globe settings as the program holds them: loaded through the settings table, stored without
// the run's command-line overrides, read as plain values and turned into JSON.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>

#include "base/value.hpp"
#include "platform/settings_store.hpp"
#include "settings/options.hpp"
#include "settings/setting_table.hpp"

namespace nivora {

// Any number reads as itself and a Bool as 0 or 1; nothing for an absent key or another type.
std::optional<double> numberSetting(const Dict& gs, const std::string& key);
// The same, reading nothing as 0.
double gNum(const Dict& gs, const std::string& key);
bool gBool(const Dict& gs, const std::string& key);

// The settings as pages receive them: "train", "track" and "smoke" always false.
nlohmann::json pageSettings(const Dict& gs);
// Their compact JSON text; "{}" when a text in them is not UTF-8.
std::string settingsJson(const Dict& gs);

// The settings the command line sets for this run; words the table refuses are left out.
Dict commandLineSettings(const Options& options);

struct LoadedSettings {
    Dict gs;
    Dict overrides;      // the command line's, never stored
    bool useGpu = true;  // the GPU engine may draw the globe
};
// Defaults, then the stored values the table accepts (others are logged and replaced by the
// default), then the command-line overrides.
LoadedSettings loadSettings(const SettingsStore& defaults, const Options& options);
// Writes the settings but for the overridden keys; keys of the file the program does not know
// stay as they are.
void storeSettings(SettingsStore& defaults, const Dict& gs, const Dict& overrides);

// "key|value" as the menu writes it: exactly two non-empty pieces, the second a number.
std::optional<std::pair<std::string, double>> parseKeyValue(const std::string& text);

}  // namespace nivora
