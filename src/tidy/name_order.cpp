/*
 * Orders and matches file names the way people read them, without regard to case. Both comparisons
 * walk the names by code point and fold each one, but only the ordering takes digit runs as
 * numbers. So "a01" and "a1" tie in finderLess, yet equalsIgnoringCase tells them apart.
 */
#include "tidy/name_order.hpp"

#include <cstdint>

namespace nivora {
namespace {

// Decodes one UTF-8 sequence at i and moves past it; a stray byte reads as itself.
char32_t nextCodePoint(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
    for (; extra > 0 && i < s.size(); --extra) {
        const auto cont = static_cast<unsigned char>(s[i]);
        // A byte that does not continue the sequence is left for the next call. The first byte is
        // already consumed, so the callers' loops still move on.
        if ((cont & 0xC0) != 0x80) break;
        c = (c << 6) | (cont & 0x3F);
        ++i;
    }
    return c;
}

// Simple case folding for Latin, Greek and Cyrillic letters: the names people give files.
char32_t fold(char32_t c) {
    // 0xD7 is the multiplication sign, which sits among the capitals but has no lower case.
    if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
    if (c >= 0x100 && c <= 0x17F && c % 2 == 0 && c != 0x130) return c + 1;
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    return c;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Compares the digit runs starting at i and j by value, moving past them.
int compareNumbers(std::string_view a, std::size_t& i, std::string_view b, std::size_t& j) {
    while (i < a.size() && a[i] == '0') ++i;
    while (j < b.size() && b[j] == '0') ++j;
    const std::size_t si = i, sj = j;
    while (i < a.size() && isDigit(a[i])) ++i;
    while (j < b.size() && isDigit(b[j])) ++j;
    const std::string_view na = a.substr(si, i - si), nb = b.substr(sj, j - sj);
    // Without leading zeros the longer run is the larger number: 10 beats 9 by length alone.
    // Nothing is converted, so long runs cannot overflow, and a run of zeros is empty and counts
    // as 0.
    if (na.size() != nb.size()) return na.size() < nb.size() ? -1 : 1;
    return na.compare(nb) < 0 ? -1 : na.compare(nb) > 0 ? 1 : 0;
}

int compareNames(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            if (int c = compareNumbers(a, i, b, j)) return c;
            // Equal values may differ in length, as 007 and 7 do, so i and j go on from different
            // places.
            continue;
        }
        const char32_t ca = fold(nextCodePoint(a, i)), cb = fold(nextCodePoint(b, j));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    // When one name runs out first, the shorter sorts first: "a" before "ab".
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

}  // namespace

bool finderLess(std::string_view a, std::string_view b) {
    return compareNames(a, b) < 0;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size())
        if (fold(nextCodePoint(a, i)) != fold(nextCodePoint(b, j))) return false;
    return i == a.size() && j == b.size();
}

}  // namespace nivora
