#pragma once
// How the renderer reads its copy of the settings: numbers as the settings read them, with the
// renderer's own fallbacks for absent keys.
#include <string>

#include "app/settings.hpp"
#include "platform/value.hpp"

namespace nivora {

// The string stored under key, or null.
const std::string* textSetting(const Dict& settings, const std::string& key);

inline float num(const Dict& settings, const std::string& key, float fallback) {
    auto n = numberSetting(settings, key);
    return n ? static_cast<float>(*n) : fallback;
}

inline bool flag(const Dict& settings, const std::string& key, bool fallback) {
    auto n = numberSetting(settings, key);
    return n ? *n != 0 : fallback;
}

}  // namespace nivora
