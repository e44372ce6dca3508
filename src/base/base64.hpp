#pragma once
#include <string>
#include <string_view>

namespace nivora {

// Standard base-64 with padding and no line breaks.
std::string base64(std::string_view bytes);

}  // namespace nivora
