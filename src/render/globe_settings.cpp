/*
 * Copies the settings dictionary into a GlobeSettings, one key per field, through three lambdas
 * that hand numbers, flags and texts to the matching lookup of the settings table.
 */
#include "render/globe_settings.hpp"

#include "settings/setting_table.hpp"

namespace nivora {

GlobeSettings GlobeSettings::read(const Dict& settings) {
    auto number = [&](const std::string& key) {
        // Narrowed to float, the type of the number fields.
        return static_cast<float>(settingNumber(settings, key));
    };
    auto truth = [&](const std::string& key) { return settingFlag(settings, key); };
    auto text = [&](const std::string& key) { return settingText(settings, key); };
    GlobeSettings s;
    s.scene = text("scene");
    s.fall = text("fall");
    s.room = text("room");
    s.stand = text("stand");
    s.snow = number("snow");
    // The key is shorter than the field's name here; the lookup goes by the key's exact spelling.
    s.fallSpeed = number("fallSpd");
    s.zoom = number("zoom");
    s.reduceMotion = truth("reduceMotion");
    s.manual = truth("manual");
    s.gx = number("gx");
    s.gy = number("gy");
    s.avoid = truth("avoid");
    s.fog = truth("fog");
    s.frost = number("frost");
    s.fx = truth("fx");
    s.warp = number("warp");
    s.rim = number("rim");
    s.chroma = number("chroma");
    s.refl = number("refl");
    s.magnify = number("magnify");
    return s;
}

}  // namespace nivora
