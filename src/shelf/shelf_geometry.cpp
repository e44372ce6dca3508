/*
 * Pure functions for the shelves' rectangles and names, sharing no state. iconBox gives the area
 * of one icon, shelfAround joins such areas and adds margins, and handleRect, membersOf and
 * onSomeScreen answer what lies where. shelfName trims typed text and cuts it through
 * firstCharacters, which reads code points and decides which belong together.
 */
#include "shelf/shelf_geometry.hpp"

#include <algorithm>

#include "base/translation.hpp"

namespace nivora {
namespace {

// One code point of UTF-8 text from `at`, and where the next begins; a broken byte stands alone.
char32_t codePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(at);
    const int length = lead < 0x80         ? 1
                       : (lead >> 5) == 6  ? 2
                       : (lead >> 4) == 14 ? 3
                       : (lead >> 3) == 30 ? 4
                                           : 1;
    // A stray byte, or a sequence the text ends in the middle of, gives its own value and moves on
    // by one, so at always advances and the caller's loop ends.
    if (length == 1 || at + std::size_t(length) > text.size()) return byte(at++);
    // The mask keeps the lead byte's payload: for C3 A9 it is 1F, leaving 3, and the next byte
    // adds 29 for E9.
    char32_t c = lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        // Only the lead byte is used up here, so the byte that broke the sequence is read afresh
        // as a possible start.
        if ((byte(at + std::size_t(k)) >> 6) != 2) return byte(at++);
        c = (c << 6) | (byte(at + std::size_t(k)) & 0x3F);
    }
    at += std::size_t(length);
    return c;
}

// Marks that belong to the character before them: accents, variation selectors, skin tones,
// tags and the joiner of emoji sequences.
bool extends(char32_t c) {
    const auto in = [c](char32_t from, char32_t to) { return c >= from && c <= to; };
    return in(0x0300, 0x036F) || in(0x1AB0, 0x1AFF) || in(0x1DC0, 0x1DFF) || in(0x20D0, 0x20FF) ||
           in(0xFE00, 0xFE0F) || in(0xFE20, 0xFE2F) || c == 0x200D || in(0x1F3FB, 0x1F3FF) ||
           in(0xE0020, 0xE007F) || in(0xE0100, 0xE01EF);
}

// Kept out of extends() because only every second one joins: four in a row are two flags.
bool regionalIndicator(char32_t c) {
    return c >= 0x1F1E6 && c <= 0x1F1FF;
}

// The first `count` characters as people count them.
std::string_view firstCharacters(std::string_view text, std::size_t count) {
    std::size_t at = 0, characters = 0;
    char32_t previous = 0;
    bool pairOpen = false;  // a flag's first half
    while (at < text.size()) {
        std::size_t next = at;
        const char32_t c = codePoint(text, next);
        // The first code point counts as a character even if it is a mark, having nothing to join.
        const bool joins =
            at > 0 && (extends(c) || previous == 0x200D || (pairOpen && regionalIndicator(c)));
        if (!joins) {
            // The cut waits for the next character to begin, so marks after the last one kept stay
            // with it: with a count of 1, an e, its accent and an x give the accented e.
            if (characters == count) return text.substr(0, at);
            ++characters;
            pairOpen = regionalIndicator(c);
        } else if (regionalIndicator(c)) {
            pairOpen = false;
        }
        previous = c;
        at = next;
    }
    return text;
}

}  // namespace

// Size 64 at (100, 100) gives x 48, y 66, width 104 and height 100: 2 points above the picture and
// 34 below it for the name.
Rect iconBox(Point c, double s) {
    const double half = (s + 40) / 2;
    return {c.x - half, c.y - s / 2 - 2, 2 * half, s + 36};
}

std::optional<Shelf> shelfAround(const std::vector<Point>& centres, double iconSize, std::string id,
                                 std::string name) {
    if (centres.empty()) return std::nullopt;
    // Starting from a real box instead of zeros keeps the result right for icons at negative
    // coordinates or far from the origin.
    const Rect first = iconBox(centres.front(), iconSize);
    double minX = first.x, minY = first.y, maxX = first.right(), maxY = first.bottom();
    for (const Point& c : centres) {
        const Rect box = iconBox(c, iconSize);
        minX = std::min(minX, box.x);
        minY = std::min(minY, box.y);
        maxX = std::max(maxX, box.right());
        maxY = std::max(maxY, box.bottom());
    }
    // The sizes add both margins, 18 + 18 and 26 + 30. One icon of size 64 at (100, 100) gets a
    // shelf at (30, 40), 140 by 156.
    return Shelf{
        std::move(id), std::move(name), {minX - 18, minY - 26, maxX - minX + 36, maxY - minY + 56}};
}

Rect handleRect(const Rect& r) {
    return {r.right() - 22, r.bottom() - 22, 22, 22};
}

std::vector<IconMove> membersOf(const Shelf& s, const std::vector<DesktopIcon>& icons) {
    std::vector<IconMove> members;
    for (const DesktopIcon& icon : icons) {
        const Point c = icon.centre();
        const Rect& r = s.frame;
        // Only the centre counts, so an icon whose name sticks out is still a member, and one
        // where two shelves overlap belongs to both.
        if (r.x < c.x && c.x < r.right() && r.y < c.y && c.y < r.bottom())
            members.push_back({icon.name, c});
    }
    return members;
}

std::string shelfName(std::string_view typed) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!typed.empty() && blank(typed.front())) typed.remove_prefix(1);
    while (!typed.empty() && blank(typed.back())) typed.remove_suffix(1);
    // TRANSLATORS: the name of a shelf whose name was left empty, shown on its plate.
    if (typed.empty()) return _("Shelf");
    // The limit is in characters, not bytes: 28 two-byte letters take 56 bytes.
    return std::string(firstCharacters(typed, kShelfNameLength));
}

// With no screens this is false, and ShelfEditView::release then stores no move.
bool onSomeScreen(const Rect& r, const std::vector<Rect>& screens) {
    return std::any_of(screens.begin(), screens.end(),
                       [&](const Rect& screen) { return screen.intersects(r); });
}

}  // namespace nivora
