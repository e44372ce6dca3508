/*
 * Keeps the settings in a Dict whose keys come from one table of defaults. Loading lays the stored
 * values over that table, fixes a few of them and applies the command line; storing writes the
 * whole Dict back under the same key. The readers answer a missing or mistyped value with a
 * fallback or with nothing instead of an error, and the JSON functions prepare a copy for the
 * page.
 */
#include "app/settings.hpp"

#include "app/number_text.hpp"
#include "app/scene_catalogue.hpp"
#include "app/value_json.hpp"

namespace nivora {

const std::vector<std::pair<std::string, Value>>& settingDefaults() {
    // Built at the first call rather than at program start, because it reads sceneList from
    // another source file, whose initialisation order relative to this one is not fixed.
    static const std::vector<std::pair<std::string, Value>> defaults = {
        {"fx", true},
        {"warp", 0.8},
        {"magnify", 0.8},
        {"rim", 0.8},
        {"chroma", 0.8},
        {"refl", 0.8},
        {"scene", sceneList.front().id},
        {"fall", "auto"},
        {"fog", true},
        {"frost", 1.0},
        {"iconGlass", true},
        {"peek", 2.5},
        {"shakeGesture", true},
        {"train", true},
        {"track", true},
        {"trainSpeed", 1.0},
        {"skaters", true},
        {"walkers", true},
        {"smoke", true},
        {"flicker", true},
        {"snow", 1.8},
        {"fallSpd", 1.0},
        {"reduceMotion", false},
        {"light", false},
        {"engine", "metal"},
        {"zoom", 1.0},
        {"room", "dusk"},
        {"stand", "auto"},
        {"pauseOnBattery", true},
        {"gx", 0.35},
        {"gy", 0.42},
        {"manual", false},
        {"avoid", true},
        {"ageOn", true},
        {"ageStart", 14.0},
        {"ageFull", 30.0},
        {"ageDepth", 0.8},
        {"agePile", false},
        {"ageFolders", true},
        {"tidyOn", true},
        {"tidyDays", 30.0},
    };
    return defaults;
}

Dict gDefaults() {
    const auto& list = settingDefaults();
    return Dict(list.begin(), list.end());
}

std::optional<double> numberSetting(const Dict& gs, const std::string& key) {
    auto it = gs.find(key);
    if (it == gs.end()) return std::nullopt;
    if (auto d = it->second.as<double>()) return *d;
    // Switches can be read as numbers: true gives 1 and false 0. Text gives no number at all, even
    // when it holds digits.
    if (auto b = it->second.as<bool>()) return *b ? 1 : 0;
    return std::nullopt;
}

double gNum(const Dict& gs, const std::string& key) {
    return numberSetting(gs, key).value_or(0);
}

bool gBool(const Dict& gs, const std::string& key) {
    // A number other than 0 counts as on, so 0.8 is true; a missing key or a text is false.
    return gNum(gs, key) != 0;
}

// The pointer leads into gs itself and is good only while that entry stays unchanged. Null stands
// for both a missing key and a value that is not text.
const std::string* textSetting(const Dict& gs, const std::string& key) {
    auto it = gs.find(key);
    return it == gs.end() ? nullptr : it->second.as<std::string>();
}

std::string gString(const Dict& gs, const std::string& key, const std::string& fallback) {
    const std::string* text = textSetting(gs, key);
    return text ? *text : fallback;
}

nlohmann::json pageSettings(const Dict& gs) {
    nlohmann::json settings = toJson(Value(gs));
    // The page gets these three as off whatever the user stored; only the copy is changed, not gs.
    for (const char* key : {"train", "track", "smoke"}) settings[key] = false;
    return settings;
}

std::string gsJSON(const Dict& gs) {
    try {
        return pageSettings(gs).dump();
    } catch (const nlohmann::json::exception&) {
        return "{}";  // a string that is not valid UTF-8
    }
}

LoadedSettings loadSettings(const UserDefaults& defaults, const Options& options) {
    LoadedSettings out{gDefaults(), true};
    if (auto stored = defaults.get("globeSettings"); stored && stored->is<Dict>()) {
        // Only keys that have a default are taken over, so a setting dropped from the table
        // disappears from the Dict and from the next store.
        for (const auto& [key, value] : *stored->as<Dict>())
            if (out.gs.count(key)) out.gs[key] = value;
    }
    // Set after the stored values, so a stand saved earlier never wins and the scene decides.
    out.gs["stand"] = "auto";
    out.useMetal = gString(out.gs, "engine", "") != "web" && !options.has("--web-engine");
    if (auto scene = options.value("--scene")) out.gs["scene"] = *scene;
    if (auto zoom = options.value("--zoom"))
        if (auto number = parseNumber(*zoom)) out.gs["zoom"] = *number;
    if (auto room = options.value("--room")) out.gs["room"] = *room;
    if (auto fall = options.value("--fall")) out.gs["fall"] = *fall;
    // Comes last and overrides both the stored value and the default of false.
    out.gs["light"] = true;
    return out;
}

void storeSettings(UserDefaults& defaults, const Dict& gs) {
    defaults.set("globeSettings", gs);
}

bool settingsStoredOnPush(const Options& options) {
    // These options change the loaded Dict itself, so storing it would turn a choice meant for one
    // launch into a lasting setting.
    return !options.has("--scene") && !options.has("--fall") && !options.has("--zoom");
}

std::optional<std::pair<std::string, double>> parseKeyValue(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t bar = text.find('|', start);
        if (bar == std::string::npos) bar = text.size();
        // Empty pieces are dropped: "gx|0.5" and "|gx||0.5" both give gx and 0.5, while "gx" alone
        // or "a|b|1" fails the count below. The last piece ends at the text's end, and start then
        // moves past it, which ends the loop.
        if (bar > start) pieces.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    if (pieces.size() != 2) return std::nullopt;
    auto number = parseNumber(pieces[1]);
    if (!number) return std::nullopt;
    return std::make_pair(pieces[0], *number);
}

}  // namespace nivora
