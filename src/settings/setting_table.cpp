/*
 * Holds the table of settings and the rules by which a value is taken, refused or replaced by its
 * default. Small builder functions make the entries, and the table is built from them on first
 * use. Stored values and command-line words both end in SettingKey::accept, so the same ranges and
 * word lists hold for both. The typed readers look a key up, pass the stored value through accept
 * and fall back to the default, so a damaged settings file still gives usable values.
 */
#include "settings/setting_table.hpp"

#include <algorithm>
#include <cmath>

#include "base/translation.hpp"
#include "settings/number_text.hpp"
#include "settings/scene_catalogue.hpp"

namespace nivora {
namespace {

SettingKey flag(std::string name, bool fallback) {
    SettingKey key;
    key.name = std::move(name);
    key.type = SettingType::flag;
    key.fallback = fallback;
    return key;
}

// The default is not checked against the range here, so a new entry must keep fallback between min
// and max; otherwise accept would refuse the setting's own default.
SettingKey number(std::string name, double fallback, double min, double max,
                  std::vector<LabelledValue> steps = {}) {
    SettingKey key;
    key.name = std::move(name);
    key.type = SettingType::number;
    key.fallback = fallback;
    key.min = min;
    key.max = max;
    key.steps = std::move(steps);
    return key;
}

// The first choice becomes the default, so choices must return at least one word and its order
// matters. The function itself is kept, not its result, and accept and allowed call it again each
// time.
SettingKey text(std::string name, std::vector<std::string> (*choices)()) {
    SettingKey key;
    key.name = std::move(name);
    key.type = SettingType::text;
    key.fallback = choices().front();
    key.choices = choices;
    return key;
}

// Adds a command-line option to a finished entry. The help is marked with N_ and stays
// untranslated here; it is translated when the option list is built.
SettingKey overridden(SettingKey key, std::string option, std::string argument, std::string help) {
    key.option = std::move(option);
    key.argument = std::move(argument);
    key.help = std::move(help);
    return key;
}

// Ten steps per unit makes the slider move by 0.1.
SettingKey slider(SettingKey key) {
    key.stepsPerUnit = 10;
    return key;
}

std::vector<std::string> idsOf(const std::vector<Choice>& list) {
    std::vector<std::string> out;
    for (const Choice& choice : list) out.push_back(choice.id);
    return out;
}

std::vector<std::string> sceneIds() {
    return idsOf(sceneList);
}
// Placing "auto" first also makes it the default, since text() takes the front word. The list is a
// copy, so the catalogue's own list stays without it.
std::vector<std::string> fallIds() {
    std::vector<std::string> out = idsOf(fallKinds);
    out.insert(out.begin(), "auto");  // the scene's own kind
    return out;
}
std::vector<std::string> roomIds() {
    return idsOf(rooms);
}
// As with the falling things, the front place makes "auto" the default.
std::vector<std::string> standIds() {
    std::vector<std::string> out = stands;
    out.insert(out.begin(), "auto");  // the scene's own stand
    return out;
}
std::vector<std::string> engineIds() {
    return {"gl", "web"};
}

// A stored "metal" is read as "gl". It is not among the engine ids, so without this pair accept
// would refuse it.
SettingKey engine() {
    SettingKey key = text("engine", engineIds);
    key.earlierValue = "metal";
    key.laterValue = "gl";
    return key;
}

// Ranges wide enough for every value the menu offers, narrow enough that none breaks the
// picture (a zoom of 1e308 left the wallpaper black) or the tidy (a negative age).
std::vector<SettingKey> makeTable() {
    // One upper limit shared by the glass strengths from warp to refl.
    const double glassMax = 2;
    return {
        flag("fx", true),
        number("warp", 0.8, 0, glassMax),
        number("magnify", 0.8, 0, glassMax),
        number("rim", 0.8, 0, glassMax),
        number("chroma", 0.8, 0, glassMax),
        number("refl", 0.8, 0, glassMax),
        overridden(text("scene", sceneIds), "--scene", "ID", N_("show this scene")),
        overridden(text("fall", fallIds), "--fall", "KIND", N_("falling things")),
        flag("fog", true),
        number("frost", 1.0, 0, 3,
               {{N_("Off"), 0},
                {N_("Very light"), 0.4},
                {N_("Light"), 0.7},
                {N_("Normal"), 1.0},
                {N_("Strong"), 1.5},
                {N_("Very strong"), 2.0},
                {N_("Maximum"), 2.8}}),
        flag("iconGlass", true),
        number("peek", 2.5, 0, 60,
               {{N_("2.5 seconds"), 2.5}, {N_("15 seconds"), 15}, {N_("Until I move away"), 0.3}}),
        flag("shakeGesture", true),
        flag("train", true),
        flag("track", true),
        number("trainSpeed", 1.0, 0, 4),
        flag("skaters", true),
        flag("walkers", true),
        flag("smoke", true),
        flag("flicker", true),
        number("snow", 1.8, 0, 6,
               {{N_("None"), 0},
                {N_("Light"), 0.9},
                {N_("Normal"), 1.8},
                {N_("Heavy"), 3.6},
                {N_("Very heavy"), 5.5}}),
        number("fallSpd", 1.0, 0, 3,
               {{N_("Very slow"), 0.45},
                {N_("Slow"), 0.7},
                {N_("Normal"), 1.0},
                {N_("Fast"), 1.4},
                {N_("Very fast"), 2.0}}),
        flag("reduceMotion", false),
        flag("light", false),
        engine(),
        overridden(slider(number("zoom", 1.0, -0.7, 1)), "--zoom", "N",
                   N_("globe size: 1 full screen, 0 on a stand")),
        overridden(text("room", roomIds), "--room", "ID", N_("room around a standing globe")),
        text("stand", standIds),
        flag("pauseOnBattery", true),
        slider(number("gx", 0.35, 0, 1)),
        slider(number("gy", 0.42, 0, 1)),
        flag("manual", false),
        flag("avoid", true),
        flag("ageOn", true),
        number("ageStart", 14.0, 0, 365,
               {{N_("3 days"), 3},
                {N_("1 week"), 7},
                {N_("2 weeks"), 14},
                {N_("3 weeks"), 21},
                {N_("1 month"), 30}}),
        number("ageFull", 30.0, 0, 365,
               {{N_("2 weeks"), 14},
                {N_("3 weeks"), 21},
                {N_("1 month"), 30},
                {N_("6 weeks"), 45},
                {N_("2 months"), 60},
                {N_("3 months"), 90}}),
        number("ageDepth", 0.8, 0, 1,
               {{N_("Just a dusting"), 0.35},
                {N_("Light"), 0.55},
                {N_("Medium"), 0.8},
                {N_("Deep"), 1.0}}),
        flag("agePile", false),
        flag("ageFolders", true),
        flag("tidyOn", true),
        number("tidyDays", 30.0, 1, 365,
               {{N_("1 week"), 7},
                {N_("2 weeks"), 14},
                {N_("3 weeks"), 21},
                {N_("1 month"), 30},
                {N_("6 weeks"), 45},
                {N_("2 months"), 60},
                {N_("3 months"), 90}}),
        // The Trash icon on the desktop; hidden by default, as most Linux desktops have it.
        flag("desktopTrash", false),
    };
}

std::string joined(const std::vector<std::string>& words) {
    std::string out;
    for (const std::string& word : words) out += (out.empty() ? "" : ", ") + word;
    return out;
}

// The accepted value under a known key, or nothing.
std::optional<Value> acceptedValue(const Dict& gs, const std::string& key) {
    // Returns what accept gives back rather than the stored value, so an earlier word such as
    // "metal" comes out as its replacement. A key outside the table gives nothing, even when gs
    // holds a value for it.
    auto it = gs.find(key);
    if (it == gs.end() || !settingKey(key)) return std::nullopt;
    auto accepted = settingKey(key)->accept(it->second);
    return accepted ? std::optional<Value>(*accepted) : std::nullopt;
}

// A missing value and a refused one are treated alike: with snow stored as 9, above its maximum of
// 6, the result is the default 1.8. An unknown key gives an empty Value, which the typed readers
// turn into 0, false or an empty text.
Value valueOrDefault(const Dict& gs, const std::string& key) {
    if (auto value = acceptedValue(gs, key)) return *value;
    const SettingKey* known = settingKey(key);
    return known ? known->fallback : Value();
}

}  // namespace

// Goes by the setting's type and returns either the value to keep or a message that names the key.
// Callers should use the returned value, as it can differ from the one passed in.
Expected<Value> SettingKey::accept(const Value& value) const {
    switch (type) {
        case SettingType::flag:
            if (value.is<bool>()) return value;
            // TRANSLATORS: %s is a setting's key as the settings file writes it; "true" and
            // "false" are the values it takes, written as they are.
            return fail(printed(_("%s is on or off (true or false)"), name.c_str()));
        case SettingType::number:
            // Both comparisons must hold, so NaN is refused along with values outside the range.
            if (const double* x = value.as<double>(); x && *x >= min && *x <= max) return value;
            // TRANSLATORS: a setting's key, then its range, e.g. "snow runs from 0 to 10".
            return fail(printed(_("%s runs from %s"), name.c_str(), allowed().c_str()));
        case SettingType::text: {
            const std::string* id = value.as<std::string>();
            // This must come before the list lookup, which does not know the earlier word. The
            // test for an empty earlierValue matters too: without it, an empty text would match a
            // setting that has no earlier word and be accepted as an empty laterValue.
            if (id && !earlierValue.empty() && *id == earlierValue) return Value(laterValue);
            const auto ids = choices();
            if (id && std::find(ids.begin(), ids.end(), *id) != ids.end()) return value;
            // TRANSLATORS: a setting's key, the word given, then the words it can be.
            return fail(printed(_("%s \"%s\" is not one of %s"), name.c_str(),
                                id ? id->c_str() : "", allowed().c_str()));
        }
    }
    // TRANSLATORS: %s is a setting's key.
    return fail(printed(_("%s has no type"), name.c_str()));
}

// Only numbers need converting from the word; a text goes to accept as it is. For zoom, "-0.5"
// becomes -0.5 and lies within -0.7 to 1, "2" is refused by accept with the range, and "big" fails
// already in parseNumber.
Expected<Value> SettingKey::parse(const std::string& word) const {
    if (type != SettingType::number) return accept(Value(word));
    if (auto x = parseNumber(word)) return accept(*x);
    // TRANSLATORS: a setting's key, then its range, e.g. "snow is a number from 0 to 10".
    return fail(printed(_("%s is a number from %s"), name.c_str(), allowed().c_str()));
}

std::string SettingKey::allowed() const {
    switch (type) {
        case SettingType::flag:
            return "true, false";
        case SettingType::number:
            // TRANSLATORS: a range of numbers, e.g. "0 to 10".
            return printed(_("%s to %s"), numberText(min).c_str(), numberText(max).c_str());
        case SettingType::text:
            return joined(choices());
    }
    return "";
}

// Counts in whole steps and divides at the end, so no rounding error builds up as it would by
// adding 0.1 again and again. Zoom runs from -0.7 to 1 with 10 steps per unit, so step goes from
// -7 to 10 and gives 18 values. Rounding the ends matters because a product such as -0.7 * 10 need
// not be exactly whole. A setting that is no slider gets an empty list.
std::vector<double> SettingKey::sliderSteps() const {
    std::vector<double> out;
    if (stepsPerUnit <= 0) return out;
    const long first = std::lround(min * stepsPerUnit), last = std::lround(max * stepsPerUnit);
    for (long step = first; step <= last; ++step) out.push_back(double(step) / stepsPerUnit);
    return out;
}

// Built on the first call instead of as a global, because the text defaults come from the
// catalogue's globals in another source file, whose construction order against this one is not
// fixed. For the same reason, do not call it from a global's initialiser.
const std::vector<SettingKey>& settingTable() {
    static const std::vector<SettingKey> table = makeTable();
    return table;
}

// The pointer leads into the static table, so callers may keep it. With two entries of one name,
// the first would be found.
const SettingKey* settingKey(const std::string& name) {
    const auto& table = settingTable();
    auto it = std::find_if(table.begin(), table.end(),
                           [&](const SettingKey& key) { return key.name == name; });
    return it == table.end() ? nullptr : &*it;
}

Dict defaultSettings() {
    Dict out;
    for (const SettingKey& key : settingTable()) out[key.name] = key.fallback;
    return out;
}

double settingNumber(const Dict& gs, const std::string& key) {
    // The local copy must stay, as x points into it; the other two readers do the same.
    const Value value = valueOrDefault(gs, key);
    const double* x = value.as<double>();
    return x ? *x : 0;
}

bool settingFlag(const Dict& gs, const std::string& key) {
    const Value value = valueOrDefault(gs, key);
    const bool* on = value.as<bool>();
    return on && *on;
}

// Returns a copy of the text, since id points into a local value that ends with the call.
std::string settingText(const Dict& gs, const std::string& key) {
    const Value value = valueOrDefault(gs, key);
    const std::string* id = value.as<std::string>();
    return id ? *id : std::string();
}

}  // namespace nivora
