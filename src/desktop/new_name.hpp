#pragma once
// Whether a desktop entry may be renamed to a name, and why not in words.
#include <functional>
#include <string>
#include <string_view>

#include "base/expected.hpp"

namespace nivora {

// Refuses an empty name, "." and "..", one with "/" or NUL, one over the byte limit and one
// `taken` says another entry has. The old name itself passes: nothing to do.
Expected<> checkNewName(std::string_view name, std::string_view old,
                        const std::function<bool(const std::string&)>& taken);

}  // namespace nivora
