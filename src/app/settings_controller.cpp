/*
 * Holds the run's settings in one dictionary and changes them through menu commands. A command
 * checks its argument, edits settings_ and ends in store(), which saves and then tells the
 * observers; settings that belong together are edited before a single store(), so observers never
 * see half a change. The command line's overrides are kept apart and passed along on saving.
 * load() should run before the values are used, since until then the dictionary is empty.
 */
#include "app/settings_controller.hpp"

#include "menu/accepted_values.hpp"
#include "settings/setting_table.hpp"
#include "settings/settings.hpp"

namespace nivora {

SettingsController::SettingsController(SettingsStore& defaults, const Options& options,
                                       Commands& commands)
    : defaults_(defaults), options_(options) {
    addCommands(commands);
}

void SettingsController::addCommands(Commands& commands) {
    using P = ParameterType;
    // Adapts a member function to a command handler. The argument is dereferenced without a check,
    // so these commands must be run with a value.
    auto valued = [this](void (SettingsController::*method)(const Value&)) {
        return [this, method](const std::optional<Value>& v) { (this->*method)(*v); };
    };
    // The lambdas keep the bare key pointer, which is fine for string literals, as they live as
    // long as the program.
    auto text = [this](const char* key) {
        return [this, key](const std::optional<Value>& v) {
            if (const std::string* id = v->as<std::string>()) change(key, *id);
        };
    };
    commands.add("scene", P::text, text("scene"), accepts::scene);
    commands.add("fall", P::text, text("fall"), accepts::fall);
    commands.add("room", P::text, text("room"), accepts::room);
    commands.add("glass", P::number, valued(&SettingsController::chooseGlass), accepts::glass);
    commands.add("toggle-auto", [this] { toggleAutoPlacement(); });
    commands.add("toggle-zoom", [this] { toggleZoom(); });
    commands.add("toggle", P::text, valued(&SettingsController::toggle), accepts::boolKey);
    commands.add("set", P::text, valued(&SettingsController::setNumber), accepts::keyNumber);
    commands.add("slider", P::text, valued(&SettingsController::moveSlider), accepts::slider);
    commands.add("reset", [this] { reset(); });
    for (const char* key : {"scene", "fall", "room"})
        commands.stateOf(key, [this, key] { return Value(settingText(settings_, key)); });
    // Automatic placement counts as on only while the globe has not been moved by hand, even if
    // "avoid" is set.
    commands.stateOf("toggle-auto", [this] {
        return Value(settingFlag(settings_, "avoid") && !settingFlag(settings_, "manual"));
    });
}

double SettingsController::number(const std::string& key) const {
    return gNum(settings_, key);
}

bool SettingsController::flag(const std::string& key) const {
    return gBool(settings_, key);
}

void SettingsController::load() {
    auto loaded = loadSettings(defaults_, options_);
    settings_ = std::move(loaded.gs);
    overrides_ = std::move(loaded.overrides);
    useGpu_ = loaded.useGpu;
    announce();
}

// The engine stays this run's: switching it needs a restart.
void SettingsController::reload() {
    // Two checks keep observers quiet: the store must report news, and the result, overrides
    // included, must differ from what is already in use.
    if (!defaults_.reload()) return;
    auto loaded = loadSettings(defaults_, options_);
    if (loaded.gs == settings_) return;
    settings_ = std::move(loaded.gs);
    announce();
}

void SettingsController::announce() {
    for (SettingsObserver* observer : observers_) observer->settingsChanged(settings_);
}

void SettingsController::store() {
    storeSettings(defaults_, settings_, overrides_);
    announce();
}

void SettingsController::change(const std::string& key, Value value) {
    settings_[key] = std::move(value);
    store();
}

void SettingsController::toggle(const Value& key) {
    if (const std::string* name = key.as<std::string>()) change(*name, !flag(*name));
}

void SettingsController::setNumber(const Value& keyNumber) {
    const std::string* text = keyNumber.as<std::string>();
    // For example "zoom|1" sets "zoom" to 1.0; text that does not parse changes nothing and stores
    // nothing.
    if (auto parsed = text ? parseKeyValue(*text) : std::nullopt)
        change(parsed->first, parsed->second);
}

// A globe moved by hand stays where it was put.
void SettingsController::moveSlider(const Value& keyNumber) {
    const std::string* text = keyNumber.as<std::string>();
    auto parsed = text ? parseKeyValue(*text) : std::nullopt;
    if (!parsed) return;
    // Set before change(), so the position and the mark that it was chosen by hand are saved and
    // announced together.
    if (parsed->first == "gx" || parsed->first == "gy") settings_["manual"] = true;
    change(parsed->first, parsed->second);
}

void SettingsController::reset() {
    // Values from the command line give way to the defaults as well, while overrides_ itself is
    // left as it was.
    settings_ = defaultSettings();
    store();
}

void SettingsController::chooseGlass(const Value& strength) {
    const double* x = strength.as<double>();
    if (!x) return;
    // A strength of 0 only switches the effect off and keeps the five amounts; 0.5 switches it on
    // and sets all five to 0.5.
    settings_["fx"] = *x > 0;
    if (*x > 0)
        for (const char* key : {"warp", "magnify", "rim", "chroma", "refl"}) settings_[key] = *x;
    store();
}

void SettingsController::toggleAutoPlacement() {
    // After a move by hand this turns automatic placement back on even if "avoid" was already set;
    // otherwise it flips "avoid". "manual" is read here, so it may only be cleared afterwards.
    settings_["avoid"] = !settingFlag(settings_, "avoid") || settingFlag(settings_, "manual");
    settings_["manual"] = false;
    store();
}

void SettingsController::toggleZoom() {
    // Any value above 0.5 counts as zoomed in, and the result is exactly 0 or 1.
    change("zoom", number("zoom") > 0.5 ? 0.0 : 1.0);
}

}  // namespace nivora
