#include "menu/accepted_values.hpp"

#include <algorithm>
#include <cmath>

#include "app/number_text.hpp"
#include "app/scene_catalogue.hpp"
#include "app/settings.hpp"
#include "menu/menu_choices.hpp"

namespace nivora::accepts {
namespace {

template <class List>
Expected<> oneOf(const Value& v, const List& list, const std::string& what) {
    const std::string* id = v.as<std::string>();
    std::string known;
    for (const auto& entry : list) {
        if (id && entry.id == *id) return {};
        known += (known.empty() ? "" : ", ") + entry.id;
    }
    return fail("\"" + (id ? *id : std::string()) + "\" is not a " + what + " (" + known + ")");
}

// The default of a known setting, or null.
const Value* defaultOf(const std::string& key) {
    for (const auto& [name, value] : settingDefaults())
        if (name == key) return &value;
    return nullptr;
}

std::optional<std::pair<std::string, double>> keyAndNumber(const Value& v) {
    const std::string* text = v.as<std::string>();
    if (!text) return std::nullopt;
    auto parsed = parseKeyValue(*text);
    if (!parsed || !std::isfinite(parsed->second)) return std::nullopt;
    return parsed;
}

}  // namespace

Expected<> scene(const Value& v) {
    return oneOf(v, sceneList, "scene");
}

Expected<> fall(const Value& v) {
    if (const std::string* id = v.as<std::string>(); id && *id == "auto") return {};
    return oneOf(v, fallKinds, "kind of falling things (or auto)");
}

Expected<> room(const Value& v) {
    return oneOf(v, rooms, "room");
}

Expected<> glass(const Value& v) {
    const double* x = v.as<double>();
    if (x && *x >= 0 && *x <= 2) return {};
    return fail("the glass strength runs from 0 (off) to 2");
}

Expected<> boolKey(const Value& v) {
    const std::string* key = v.as<std::string>();
    const Value* known = key ? defaultOf(*key) : nullptr;
    if (known && known->is<bool>()) return {};
    return fail("\"" + (key ? *key : std::string()) + "\" is not an on/off setting");
}

Expected<> keyNumber(const Value& v) {
    auto parsed = keyAndNumber(v);
    if (!parsed) return fail("give a setting and a number as \"key|number\", e.g. \"snow|3.6\"");
    const Value* known = defaultOf(parsed->first);
    if (known && known->is<double>()) return {};
    return fail("\"" + parsed->first + "\" is not a number setting");
}

Expected<> slider(const Value& v) {
    auto parsed = keyAndNumber(v);
    const SliderRange* range = parsed ? sliderRange(parsed->first) : nullptr;
    if (!range) return fail("give zoom, gx or gy and a number as \"key|number\", e.g. \"gx|0.5\"");
    if (parsed->second < range->min || parsed->second > range->max)
        return fail(range->key + " runs from " + numberText(range->min) + " to " +
                    numberText(range->max));
    return {};
}

Expected<> theme(const Value& v) {
    const std::string* id = v.as<std::string>();
    if (id &&
        std::any_of(looks.begin(), looks.end(), [&](const Look& l) { return l.theme == *id; }))
        return {};
    return fail("\"" + (id ? *id : std::string()) + "\" is not a look");
}

Expected<> season(const Value& v) {
    return oneOf(v, seasons, "season");
}

Expected<> weather(const Value& v) {
    return oneOf(v, weathers, "weather");
}

Expected<> hour(const Value& v) {
    const double* h = v.as<double>();
    if (h && (*h == -1 || (*h >= 0 && *h <= 24))) return {};
    return fail("the hour runs from 0 to 24, or -1 to follow the clock");
}

}  // namespace nivora::accepts
