/*
 * Builds the version text and a mailto link whose subject and body are percent-encoded, so the
 * body's line breaks and spaces stay inside one URI.
 */
#include "app/feedback.hpp"

#include <cctype>
#include <cstdio>

namespace nivora {

std::string appVersion(const std::string& shortVersion, const std::string& build) {
    if (shortVersion.empty()) return "test build";
    return shortVersion + " (" + (build.empty() ? "?" : build) + ")";
}

std::string uriEncode(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += char(c);
        } else {
            // Holds the percent sign, two digits and the closing zero. As c is unsigned, a newline
            // gives %0A and no byte needs a third digit.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string feedbackMailto(const std::string& address, const std::string& version,
                           const std::string& system) {
    const std::string body = "\n\n\n---\nNivora " + version + ", " + system;
    return "mailto:" + address + "?subject=" + uriEncode("Nivora feedback") +
           "&body=" + uriEncode(body);
}

}  // namespace nivora
