#pragma once
#include <optional>
#include <string>

namespace nivora {

// The shortest decimal that reads back as exactly d, with ".0" after whole numbers
// ("1.0", "0.35", "-0.7", "1e+20"). Used for page calls and menu values alike.
std::string numberText(double d);

// d when text is a whole decimal number ("3", "-0.5", "1e3"), nothing otherwise.
std::optional<double> parseNumber(const std::string& text);

}  // namespace nivora
