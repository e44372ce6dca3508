#pragma once
// How desktop names compare: the file manager's order, and equality ignoring case.
#include <string_view>

#include "base/utf8.hpp"

namespace nivora {

// Case-insensitive, with runs of digits compared by value: "Report 2" before "Report 10".
// Names that differ only in case or in leading zeros compare equal (a stable sort keeps them).
bool finderLess(std::string_view a, std::string_view b);

bool equalsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace nivora
