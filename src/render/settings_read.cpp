/*
 * Finds a setting's text in place, with null for a missing key.
 */
#include "render/settings_read.hpp"

namespace nivora {

const std::string* textSetting(const Dict& settings, const std::string& key) {
    auto it = settings.find(key);
    return it == settings.end() ? nullptr : it->second.as<std::string>();
}

}  // namespace nivora
