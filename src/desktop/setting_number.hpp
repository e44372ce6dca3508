#pragma once
#include <optional>
#include <string>

#include "platform/value.hpp"

namespace nivora {

// A setting as a number: any number, a Bool as 0 or 1; nothing when absent or of another type.
inline std::optional<double> settingNumber(const Dict& settings, const std::string& key) {
    auto it = settings.find(key);
    if (it == settings.end()) return std::nullopt;
    if (auto d = it->second.as<double>()) return *d;
    if (auto b = it->second.as<bool>()) return *b ? 1.0 : 0.0;
    return std::nullopt;
}

}  // namespace nivora
