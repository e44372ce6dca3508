#pragma once
// A file name split at its extension, for making variants such as "Report 2.pdf".
#include <string>

namespace nivora {

struct NameParts {
    std::string base;
    std::string ext;  // without the dot; empty when the name has none

    // base + suffix, then "." + ext when there is one.
    std::string joined(const std::string& suffix) const {
        return base + suffix + (ext.empty() ? "" : "." + ext);
    }
};

// The extension is the text after the last dot; a leading or trailing dot does not make one.
inline NameParts splitName(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return {name, ""};
    return {name.substr(0, dot), name.substr(dot + 1)};
}

}  // namespace nivora
