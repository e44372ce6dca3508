#include "render/settings_read.hpp"

namespace nivora {

std::optional<double> numberSetting(const Dict& settings, const std::string& key) {
    auto it = settings.find(key);
    if (it == settings.end()) return std::nullopt;
    if (auto d = it->second.as<double>()) return *d;
    if (auto b = it->second.as<bool>()) return *b ? 1.0 : 0.0;
    return std::nullopt;
}

const std::string* textSetting(const Dict& settings, const std::string& key) {
    auto it = settings.find(key);
    return it == settings.end() ? nullptr : it->second.as<std::string>();
}

}  // namespace nivora
