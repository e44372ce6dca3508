#include "menu/accepted_values.hpp"

#include <cmath>

#include "settings/command_line.hpp"
#include "settings/scene_catalogue.hpp"
#include "settings/setting_table.hpp"
#include "settings/settings.hpp"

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

Expected<> settingValue(const std::string& key, const Value& v) {
    auto accepted = settingKey(key)->accept(v);
    if (!accepted) return fail(accepted.error().text);
    return {};
}

// "key|number" for a number setting the table knows, within its range.
Expected<const SettingKey*> keyAndNumber(const Value& v, const std::string& example) {
    const std::string* text = v.as<std::string>();
    auto parsed = text ? parseKeyValue(*text) : std::nullopt;
    if (!parsed || !std::isfinite(parsed->second))
        return fail("give a setting and a number as \"key|number\", e.g. \"" + example + "\"");
    const SettingKey* key = settingKey(parsed->first);
    if (!key || key->type != SettingType::number)
        return fail("\"" + parsed->first + "\" is not a number setting");
    if (auto accepted = key->accept(parsed->second); !accepted) return fail(accepted.error().text);
    return key;
}

}  // namespace

Expected<> scene(const Value& v) {
    return settingValue("scene", v);
}

Expected<> fall(const Value& v) {
    return settingValue("fall", v);
}

Expected<> room(const Value& v) {
    return settingValue("room", v);
}

// A strength sets every glass key, so it takes the range they share.
Expected<> glass(const Value& v) {
    if (settingKey("rim")->accept(v)) return {};
    return fail("the glass strength runs from " + settingKey("rim")->allowed());
}

Expected<> boolKey(const Value& v) {
    const std::string* name = v.as<std::string>();
    const SettingKey* key = name ? settingKey(*name) : nullptr;
    if (key && key->type == SettingType::flag) return {};
    return fail("\"" + (name ? *name : std::string()) + "\" is not an on/off setting");
}

Expected<> keyNumber(const Value& v) {
    auto key = keyAndNumber(v, "snow|3.6");
    if (!key) return fail(key.error().text);
    return {};
}

Expected<> slider(const Value& v) {
    auto key = keyAndNumber(v, "gx|0.5");
    if (!key) return fail(key.error().text);
    if ((*key)->stepsPerUnit == 0) return fail((*key)->name + " has no slider");
    return {};
}

Expected<> theme(const Value& v) {
    const std::string* id = v.as<std::string>();
    return id ? knownLook(*id) : fail("a look is a text");
}

Expected<> season(const Value& v) {
    return oneOf(v, seasons, "season");
}

Expected<> weather(const Value& v) {
    return oneOf(v, weathers, "weather");
}

Expected<> entryName(const Value& v) {
    const std::string* name = v.as<std::string>();
    if (!name || name->empty() || *name == "." || *name == ".." ||
        name->find('/') != std::string::npos)
        return fail("an entry of the Desktop folder is named without a folder");
    return {};
}

Expected<> hour(const Value& v) {
    const double* h = v.as<double>();
    return h ? knownHour(*h) : fail("the hour is a number");
}

}  // namespace nivora::accepts
