#include "menu/accepted_values.hpp"

#include <cmath>
#include <optional>

#include "base/translation.hpp"
#include "settings/command_line.hpp"
#include "settings/scene_catalogue.hpp"
#include "settings/setting_table.hpp"
#include "settings/settings.hpp"

namespace nivora::accepts {
namespace {

// The ids of the list, joined, when v is none of them.
template <class List>
std::optional<std::string> refusedAmong(const Value& v, const List& list) {
    const std::string* id = v.as<std::string>();
    std::string known;
    for (const auto& entry : list) {
        if (id && entry.id == *id) return std::nullopt;
        known += (known.empty() ? "" : ", ") + entry.id;
    }
    return known;
}

std::string textOf(const Value& v) {
    const std::string* text = v.as<std::string>();
    return text ? *text : std::string();
}

// The key must be one the settings table has, because the pointer is used without a test.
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
        // TRANSLATORS: "key|number" is written as it is; %s is an example such as "snow|3.6".
        return fail(printed(_("give a setting and a number as \"key|number\", e.g. \"%s\""),
                            example.c_str()));
    const SettingKey* key = settingKey(parsed->first);
    if (!key || key->type != SettingType::number)
        // TRANSLATORS: %s is the key the caller gave.
        return fail(printed(_("\"%s\" is not a number setting"), parsed->first.c_str()));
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
    return fail(printed(
        // TRANSLATORS: %s is a range, e.g. "0 to 1".
        _("the glass strength runs from %s"), settingKey("rim")->allowed().c_str()));
}

Expected<> boolKey(const Value& v) {
    const std::string* name = v.as<std::string>();
    const SettingKey* key = name ? settingKey(*name) : nullptr;
    if (key && key->type == SettingType::flag) return {};
    // TRANSLATORS: %s is the key the caller gave.
    return fail(printed(_("\"%s\" is not an on/off setting"), textOf(v).c_str()));
}

Expected<> keyNumber(const Value& v) {
    auto key = keyAndNumber(v, "snow|3.6");
    if (!key) return fail(key.error().text);
    return {};
}

Expected<> slider(const Value& v) {
    auto key = keyAndNumber(v, "gx|0.5");
    if (!key) return fail(key.error().text);
    if ((*key)->stepsPerUnit == 0)
        // TRANSLATORS: %s is a setting's key.
        return fail(printed(_("%s has no slider"), (*key)->name.c_str()));
    return {};
}

Expected<> theme(const Value& v) {
    const std::string* id = v.as<std::string>();
    return id ? knownLook(*id) : fail(_("a look is a text"));
}

Expected<> season(const Value& v) {
    const auto known = refusedAmong(v, seasons);
    if (!known) return {};
    // TRANSLATORS: the word given, then the words a season can be.
    return fail(printed(_("\"%s\" is not a season (%s)"), textOf(v).c_str(), known->c_str()));
}

Expected<> weather(const Value& v) {
    const auto known = refusedAmong(v, weathers);
    if (!known) return {};
    // TRANSLATORS: the word given, then the words a weather can be.
    return fail(printed(_("\"%s\" is not a weather (%s)"), textOf(v).c_str(), known->c_str()));
}

Expected<> entryName(const Value& v) {
    const std::string* name = v.as<std::string>();
    if (!name || name->empty() || *name == "." || *name == ".." ||
        name->find('/') != std::string::npos)
        return fail(_("an entry of the Desktop folder is named without a folder"));
    return {};
}

Expected<> hour(const Value& v) {
    const double* h = v.as<double>();
    return h ? knownHour(*h) : fail(_("the hour is a number"));
}

}  // namespace nivora::accepts
