#pragma once
// How the renderer reads its copy of the settings.
#include <string>

#include "app/settings.hpp"

namespace nivora {

// A missing or odd value falls back to what the renderer started with.

inline float num(const Dict& settings, const std::string& key, float fallback) {
    auto n = numberSetting(settings, key);
    return n ? static_cast<float>(*n) : fallback;
}

inline bool flag(const Dict& settings, const std::string& key, bool fallback) {
    auto n = numberSetting(settings, key);
    return n ? *n != 0 : fallback;
}

}  // namespace nivora
