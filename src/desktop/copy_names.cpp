#include "desktop/copy_names.hpp"

#include <array>
#include <charconv>

#include "base/translation.hpp"

namespace nivora {
namespace {

// Archives people open as one type although their names carry two dots.
constexpr std::array<std::string_view, 5> doubleExtensions{".tar.gz", ".tar.bz2", ".tar.xz",
                                                           ".tar.zst", ".tar.lz"};
// Longer dotted tails are words ("Dr. Who notes"), not types.
constexpr std::size_t extensionLimit = 16;

bool endsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// What a copy's name carries after its stem, in the user's language.
std::string_view firstCopy() {
    // TRANSLATORS: put after the name of a file's first copy, before its type: "notes (copy).txt".
    return _(" (copy)");
}
std::string_view laterCopies() {
    // TRANSLATORS: put after the name of a file's second copy and on, before its type:
    // "notes (copy 2).txt"; %d is the copy's number.
    return _(" (copy %d)");
}

// The stem without a copy's own suffix, and that copy's number: "a (copy 3)" is "a" and 3,
// "a (copy)" is "a" and 1, "a" is "a" and 0.
std::pair<std::string_view, int> copyNumber(std::string_view stem) {
    if (endsWith(stem, firstCopy())) return {stem.substr(0, stem.size() - firstCopy().size()), 1};
    // The pattern's words before and after its number (the catalogue's build checks it has one).
    const std::string_view pattern = laterCopies();
    const std::size_t at = pattern.find("%d");
    if (at == std::string_view::npos) return {stem, 0};
    const std::string_view before = pattern.substr(0, at), after = pattern.substr(at + 2);
    if (!endsWith(stem, after)) return {stem, 0};
    const std::string_view rest = stem.substr(0, stem.size() - after.size());
    const std::size_t open = rest.rfind(before);
    if (open == std::string_view::npos) return {stem, 0};
    const std::string_view digits = rest.substr(open + before.size());
    int number = 0;
    const auto [end, problem] = std::from_chars(digits.begin(), digits.end(), number);
    if (digits.empty() || problem != std::errc{} || end != digits.end() || number < 2) {
        return {stem, 0};
    }
    return {stem.substr(0, open), number};
}

// The stem cut to at most `bytes`, never inside a UTF-8 character.
std::string_view cut(std::string_view stem, std::size_t bytes) {
    if (stem.size() <= bytes) return stem;
    std::size_t end = bytes;
    while (end > 0 && (static_cast<unsigned char>(stem[end]) & 0xC0) == 0x80) --end;
    return stem.substr(0, end);
}

}  // namespace

NameParts splitName(std::string_view name, bool folder) {
    if (folder) return {std::string(name), {}};
    for (const std::string_view tail : doubleExtensions) {
        if (name.size() > tail.size() && endsWith(name, tail)) {
            return {std::string(name.substr(0, name.size() - tail.size())), std::string(tail)};
        }
    }
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) {
        return {std::string(name), {}};
    }
    const std::string_view tail = name.substr(dot);
    if (tail.size() > extensionLimit || tail.find(' ') != std::string_view::npos) {
        return {std::string(name), {}};
    }
    return {std::string(name.substr(0, dot)), std::string(tail)};
}

std::string freeCopyName(std::string_view name, bool folder,
                         const std::function<bool(const std::string&)>& taken) {
    const NameParts parts = splitName(name, folder);
    const auto [stem, last] = copyNumber(parts.stem);
    for (int number = last + 1;; ++number) {
        const std::string suffix =
            number == 1 ? std::string(firstCopy()) : printed(_(" (copy %d)"), number);
        const std::size_t room =
            nameBytesLimit - std::min(nameBytesLimit, suffix.size() + parts.extension.size());
        std::string candidate = std::string(cut(stem, room)) + suffix + parts.extension;
        if (!taken(candidate)) return candidate;
    }
}

}  // namespace nivora
