#pragma once
// How the renderer reads its copy of the settings.
#include <optional>
#include <string>

#include "platform/value.hpp"

namespace nivora {

// The number stored under key: any number, a Bool as 0 or 1; nothing for other values.
std::optional<double> numberSetting(const Dict& settings, const std::string& key);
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
