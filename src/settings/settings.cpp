/*
 * Loads the stored globe settings over the defaults, writes them back and reshapes them for pages.
 * loadSettings returns the command line's values twice, merged into gs and alone in overrides, and
 * storeSettings needs that second set to keep them out of the store. The plain readers at the top
 * do not ask the settings table, so gNum reads an absent key as 0 and not as its default.
 */
#include "settings/settings.hpp"

#include "base/log.hpp"
#include "base/value_json.hpp"
#include "settings/number_text.hpp"

namespace nivora {
namespace {
const Log log{"settings"};
}

std::optional<double> numberSetting(const Dict& gs, const std::string& key) {
    auto it = gs.find(key);
    if (it == gs.end()) return std::nullopt;
    if (auto d = it->second.as<double>()) return *d;
    if (auto b = it->second.as<bool>()) return *b ? 1 : 0;
    return std::nullopt;
}

double gNum(const Dict& gs, const std::string& key) {
    return numberSetting(gs, key).value_or(0);
}

bool gBool(const Dict& gs, const std::string& key) {
    return gNum(gs, key) != 0;
}

nlohmann::json pageSettings(const Dict& gs) {
    nlohmann::json settings = toJson(Value(gs));
    for (const char* key : {"train", "track", "smoke"}) settings[key] = false;
    return settings;
}

std::string settingsJson(const Dict& gs) {
    try {
        return pageSettings(gs).dump();
    } catch (const nlohmann::json::exception&) {
        return "{}";  // a string that is not valid UTF-8
    }
}

Dict commandLineSettings(const Options& options) {
    Dict out;
    for (const SettingKey& key : settingTable()) {
        if (key.option.empty()) continue;
        auto word = options.value(key.option);
        if (!word) continue;
        if (auto value = key.parse(*word)) out[key.name] = *value;
    }
    return out;
}

LoadedSettings loadSettings(const SettingsStore& defaults, const Options& options) {
    // Starting from the full defaults means that each known key is present and a refused value
    // needs no more than a warning.
    LoadedSettings out{defaultSettings(), commandLineSettings(options), true};
    const auto stored = defaults.get("globeSettings");
    if (stored && !stored->is<Dict>()) log.warning("the stored settings are no dictionary");
    if (stored && stored->is<Dict>()) {
        for (const auto& [name, value] : *stored->as<Dict>()) {
            const SettingKey* key = settingKey(name);
            if (!key) continue;  // from another version: kept in the file, unused
            if (auto accepted = key->accept(value))
                out.gs[name] = *accepted;
            else
                log.warning("the stored \"" + name + "\" is refused (" + accepted.error().text +
                            "); its default is used");
        }
    }
    out.gs["stand"] = "auto";
    for (const auto& [name, value] : out.overrides) out.gs[name] = value;
    // "--web-engine" leaves "engine" in gs as it is, so the choice lasts for this run and is not
    // stored.
    out.useGpu = settingText(out.gs, "engine") != "web" && !options.has("--web-engine");
    out.gs["light"] = true;
    return out;
}

void storeSettings(SettingsStore& defaults, const Dict& gs, const Dict& overrides) {
    // Starts from what is stored now, so an overridden key keeps its old value: with 0.5 stored
    // and "--zoom 0" given, gs holds 0 and 0.5 stays in the store.
    Dict stored;
    if (auto before = defaults.get("globeSettings"); before && before->is<Dict>())
        stored = *before->as<Dict>();
    for (const auto& [name, value] : gs)
        if (!overrides.count(name)) stored[name] = value;
    defaults.set("globeSettings", stored);
}

std::optional<std::pair<std::string, double>> parseKeyValue(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t bar = text.find('|', start);
        if (bar == std::string::npos) bar = text.size();
        if (bar > start) pieces.push_back(text.substr(start, bar - start));
        // For "zoom|0.5" the pieces end at 4 and 8; start then becomes 9, past the size of 8, and
        // the loop stops.
        start = bar + 1;
    }
    if (pieces.size() != 2) return std::nullopt;
    auto number = parseNumber(pieces[1]);
    if (!number) return std::nullopt;
    return std::make_pair(pieces[0], *number);
}

}  // namespace nivora
