/*
 * Walks byte strings one UTF-8 sequence at a time, either to accept or reject the whole text or to
 * build a copy fit for showing. Both public functions step by the length sequenceAt returns; its 0
 * for malformed bytes makes the first give up and the second put in a replacement.
 */
#include "base/utf8.hpp"

namespace nivora {
namespace {

constexpr std::string_view kReplacement = "\uFFFD";

// The length of the well-formed sequence at i; 0 when the bytes there are not one.
std::size_t sequenceAt(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) return 1;
    const int extra = b >= 0xC2 && b <= 0xDF   ? 1
                      : b >= 0xE0 && b <= 0xEF ? 2
                      : b >= 0xF0 && b <= 0xF4 ? 3
                                               : -1;
    // A sequence cut off by the end of the text is malformed too: E2 80 at the very end leaves 2
    // bytes where 3 are needed. The reads below rely on this bound.
    if (extra < 0 || s.size() - i <= std::size_t(extra)) return 0;
    const auto second = static_cast<unsigned char>(s[i + 1]);
    // Only the second byte's range depends on the lead: the raised lows shut out overlong forms,
    // the lowered highs surrogates (ED) and anything past U+10FFFF (F4).
    const unsigned char low = b == 0xE0 ? 0xA0 : b == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = b == 0xED ? 0x9F : b == 0xF4 ? 0x8F : 0xBF;
    if (second < low || second > high) return 0;
    for (int k = 2; k <= extra; ++k)
        if ((static_cast<unsigned char>(s[i + std::size_t(k)]) & 0xC0) != 0x80) return 0;
    return std::size_t(extra) + 1;
}

// The embeddings, overrides and isolates (U+202A to U+202E, U+2066 to U+2069): the controls
// that reorder the characters after them.
bool isDirectionControl(std::string_view sequence) {
    if (sequence.size() != 3 || sequence[0] != '\xE2') return false;
    const auto b1 = static_cast<unsigned char>(sequence[1]);
    const auto b2 = static_cast<unsigned char>(sequence[2]);
    return (b1 == 0x80 && b2 >= 0xAA && b2 <= 0xAE) || (b1 == 0x81 && b2 >= 0xA6 && b2 <= 0xA9);
}

}  // namespace

bool isValidUtf8(std::string_view s) {
    for (std::size_t i = 0, n = 0; i < s.size(); i += n)
        if ((n = sequenceAt(s, i)) == 0) return false;
    return true;
}

std::string shownName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t n = sequenceAt(name, i);
        if (n == 0) {
            out += kReplacement;
            // Skipping a single byte lets a valid character right after a stray one still be read
            // whole.
            ++i;
            continue;
        }
        const std::string_view sequence = name.substr(i, n);
        out += isDirectionControl(sequence) ? kReplacement : sequence;
        i += n;
    }
    return out;
}

}  // namespace nivora
