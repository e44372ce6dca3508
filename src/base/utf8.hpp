#pragma once
// File names are bytes; what can be shown of them is UTF-8.
#include <string>
#include <string_view>

namespace nivora {

// Well-formed UTF-8 only: no overlong forms (C0 AF for "/"), no surrogates, nothing past
// U+10FFFF, which is what JSON writers accept.
bool isValidUtf8(std::string_view text);

// A file name as a label or a panel shows it: each byte that is not UTF-8 shown as U+FFFD, as
// GLib's display names do, and the controls that reorder text (an override at the start makes
// "\u202Etxt.exe" read "exe.txt") shown as U+FFFD too, so a name shows the order of its bytes.
// The marks that only settle neutral characters (U+200E, U+200F, U+061C) stay.
std::string shownName(std::string_view name);

}  // namespace nivora
