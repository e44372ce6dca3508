#pragma once
// The texts of the informational commands: the version line and the feedback mail.
#include <string>

namespace nivora {

// "1.2 (7)"; "1.2 (?)" without a build; "test build" without a version.
std::string appVersion(const std::string& shortVersion, const std::string& build);
// A mailto address with the subject "Nivora feedback" and a body that leaves three empty lines
// above the line describing the program and the system.
std::string feedbackMailto(const std::string& address, const std::string& version,
                           const std::string& system);
// Percent-encodes everything but the unreserved characters of a URI.
std::string uriEncode(const std::string& text);

}  // namespace nivora
