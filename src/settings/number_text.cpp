/*
 * Converts doubles to text and back with the charconv calls, which ignore the locale, so a decimal
 * comma set by the user changes neither direction.
 */
#include "settings/number_text.hpp"

#include <charconv>
#include <cmath>

namespace nivora {

std::string numberText(double d) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    std::string text(buf, end);
    // Infinity and NaN get no suffix; 3 becomes "3.0", while "1e+20" already shows its kind.
    if (std::isfinite(d) && text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

std::optional<double> parseNumber(const std::string& text) {
    double d = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, d);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return d;
}

}  // namespace nivora
