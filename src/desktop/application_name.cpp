/*
 * Compares the end of a lowercased copy of the name with three suffixes, so "Notes.APP" matches.
 */
#include "desktop/application_name.hpp"

#include <algorithm>
#include <cctype>
#include <string>

namespace nivora {

bool isApplicationName(std::string_view name) {
    std::string lower(name);
    // std::tolower needs an unsigned char value: bytes of UTF-8 names can be negative as plain
    // char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    auto endsWith = [&](std::string_view suffix) {
        return lower.size() >= suffix.size() &&
               lower.compare(lower.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return endsWith(".app") || endsWith(".desktop") || endsWith(".appimage");
}

}  // namespace nivora
