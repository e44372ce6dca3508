#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace nivora {

// Standard base-64 with padding and no line breaks.
std::string base64(std::string_view bytes);
// The bytes of such a text; nothing when it is not one (a stray character, bad padding).
std::optional<std::string> fromBase64(std::string_view text);

}  // namespace nivora
