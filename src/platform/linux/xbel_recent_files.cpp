#include "platform/linux/xbel_recent_files.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <optional>
#include <string>

#include "base/atomic_file.hpp"
#include "platform/linux/xdg_paths.hpp"

// The list is rewritten whole by every application that opens a file and can hold thousands of
// entries, so it is scanned for the bookmark elements' attributes rather than built into a tree.
namespace nivora {
namespace {

using TimePoint = std::chrono::system_clock::time_point;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The code point picks the length: U+00E9 is below 0x800 and gives C3 A9, U+20AC gives E2 82 AC.
// The caller has already refused values above 0x10FFFF, so four bytes are enough.
void appendUtf8(std::string& out, unsigned long cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// An attribute value with its XML entities and character references replaced.
std::string unescapeXml(std::string_view v) {
    if (v.find('&') == std::string_view::npos) return std::string(v);
    std::string out;
    out.reserve(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) {
        auto semi = v[i] == '&' ? v.find(';', i) : std::string_view::npos;
        if (semi == std::string_view::npos) {
            out += v[i];
            continue;
        }
        std::string_view entity = v.substr(i + 1, semi - i - 1);
        if (entity == "amp")
            out += '&';
        else if (entity == "lt")
            out += '<';
        else if (entity == "gt")
            out += '>';
        else if (entity == "quot")
            out += '"';
        else if (entity == "apos")
            out += '\'';
        else if (entity.size() > 1 && entity[0] == '#') {
            bool hex = entity[1] == 'x' || entity[1] == 'X';
            std::string_view digits = entity.substr(hex ? 2 : 1);
            unsigned long cp = 0;
            auto [end, ec] =
                std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
            if (ec != std::errc() || end != digits.data() + digits.size() || cp > 0x10FFFF)
                return {};
            appendUtf8(out, cp);
        } else {
            return {};
        }
        // Goes on after the semicolon, so replaced text is not read again: "&amp;lt;" becomes
        // "&lt;" and is left at that.
        i = semi;
    }
    return out;
}

// The local path of a "file:" URI (host empty or "localhost"), percent-decoded.
std::optional<std::string> localPath(std::string_view uri) {
    constexpr std::string_view scheme = "file://";
    if (uri.substr(0, scheme.size()) != scheme) return std::nullopt;
    uri.remove_prefix(scheme.size());
    if (uri.substr(0, 9) == "localhost") uri.remove_prefix(9);
    if (uri.empty() || uri[0] != '/') return std::nullopt;
    // A raw # or ? would start a fragment or a query; one that belongs to the file name comes
    // escaped, as %23 or %3F.
    if (uri.find_first_of("#?") != std::string_view::npos) return std::nullopt;
    std::string path;
    path.reserve(uri.size());
    for (std::size_t i = 0; i < uri.size();) {
        const std::size_t escape = std::min(uri.find('%', i), uri.size());
        path.append(uri.substr(i, escape - i));
        if (escape == uri.size()) break;
        // In "/a%20b" the escape is at 2, the digits 2 and 0 give 32, a space, and the scan goes
        // on at 5. A cut-off escape gives -1, and %00 is refused because a path cannot hold a null
        // byte.
        int hi = escape + 2 < uri.size() ? hexDigit(uri[escape + 1]) : -1;
        int lo = hi >= 0 ? hexDigit(uri[escape + 2]) : -1;
        if (lo < 0 || (hi == 0 && lo == 0)) return std::nullopt;
        path += char(hi * 16 + lo);
        i = escape + 3;
    }
    return path;
}

// Takes the given number of characters off the front of s, but only if the number fills them all:
// "5-" fails for two digits. On failure s is unchanged.
bool readInt(std::string_view& s, std::size_t digits, int& out) {
    if (s.size() < digits) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + digits, out);
    if (ec != std::errc() || end != s.data() + digits) return false;
    s.remove_prefix(digits);
    return true;
}

bool expect(std::string_view& s, char c) {
    if (s.empty() || s[0] != c) return false;
    s.remove_prefix(1);
    return true;
}

// An ISO 8601 date and time as the list writes it: "2024-03-05T10:00:00.123456Z", the
// fraction optional, "Z" or an offset "+01:00".
std::optional<TimePoint> parseDate(std::string_view s) {
    int y, mo, d, h, mi, sec;
    if (!readInt(s, 4, y) || !expect(s, '-') || !readInt(s, 2, mo) || !expect(s, '-') ||
        !readInt(s, 2, d) || !expect(s, 'T') || !readInt(s, 2, h) || !expect(s, ':') ||
        !readInt(s, 2, mi) || !expect(s, ':') || !readInt(s, 2, sec))
        return std::nullopt;
    std::chrono::year_month_day date{std::chrono::year(y), std::chrono::month(unsigned(mo)),
                                     std::chrono::day(unsigned(d))};
    // A second of 60 is a leap second; the sum below turns 23:59:60 into midnight of the next day.
    if (!date.ok() || h > 23 || mi > 59 || sec > 60) return std::nullopt;
    std::chrono::nanoseconds fraction{0};
    if (!s.empty() && s[0] == '.') {
        s.remove_prefix(1);
        // The first decimal is worth 100,000,000 ns, so ".123456" gives 123,456,000. After nine
        // digits the scale is 0 and further ones add nothing.
        long long scale = 100'000'000, ns = 0;
        std::size_t n = 0;
        while (n < s.size() && s[n] >= '0' && s[n] <= '9') {
            ns += (s[n] - '0') * scale;
            scale /= 10;
            ++n;
        }
        if (n == 0) return std::nullopt;
        fraction = std::chrono::nanoseconds(ns);
        s.remove_prefix(n);
    }
    std::chrono::minutes offset{0};
    // With neither a "Z" nor an offset the time is taken as UTC. An offset is taken off below:
    // 10:00 at +01:00 is 09:00.
    if (s == "Z") {
        s = {};
    } else if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        int sign = s[0] == '-' ? -1 : 1, oh, om;
        s.remove_prefix(1);
        if (!readInt(s, 2, oh)) return std::nullopt;
        if (!s.empty() && s[0] == ':') s.remove_prefix(1);
        if (!readInt(s, 2, om)) return std::nullopt;
        offset = std::chrono::minutes(sign * (oh * 60 + om));
    }
    if (!s.empty()) return std::nullopt;
    // Whole seconds first: years past 2262 or before 1677 overflow the clock's nanoseconds.
    const std::chrono::sys_seconds whole = std::chrono::sys_days(date) + std::chrono::hours(h) +
                                           std::chrono::minutes(mi) + std::chrono::seconds(sec) -
                                           offset;
    constexpr auto first = std::chrono::ceil<std::chrono::seconds>(TimePoint::min());
    // One second short of the clock's end, so that adding the fraction cannot overflow.
    constexpr auto last =
        std::chrono::floor<std::chrono::seconds>(TimePoint::max()) - std::chrono::seconds(1);
    if (whole < first || whole > last) return std::nullopt;
    return TimePoint(whole) + std::chrono::duration_cast<TimePoint::duration>(fraction);
}

// The value of attribute name inside one start tag, raw.
std::optional<std::string_view> attribute(std::string_view tag, std::string_view name) {
    // The name may also turn up inside a longer word, so a hit counts only with white space before
    // it and an equals sign after it; otherwise the search moves on.
    for (std::size_t at = tag.find(name); at != std::string_view::npos;
         at = tag.find(name, at + 1)) {
        bool startsWord = at > 0 && (tag[at - 1] == ' ' || tag[at - 1] == '\t' ||
                                     tag[at - 1] == '\n' || tag[at - 1] == '\r');
        std::size_t i = at + name.size();
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n')) ++i;
        if (!startsWord || i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && (tag[i] == ' ' || tag[i] == '\t' || tag[i] == '\n')) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        // The value ends at the same kind of quote that opened it, so the other kind may stand
        // inside. The result points into the tag's text.
        auto close = tag.find(tag[i], i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return tag.substr(i + 1, close - i - 1);
    }
    return std::nullopt;
}

std::optional<TimePoint> dateAttribute(std::string_view tag, std::string_view name) {
    auto raw = attribute(tag, name);
    return raw ? parseDate(*raw) : std::nullopt;
}

}  // namespace

RecentUse parseRecentlyUsed(std::string_view xbel) {
    RecentUse recent;
    constexpr std::string_view open = "<bookmark";
    std::size_t pos = 0;
    while ((pos = xbel.find('<', pos)) != std::string_view::npos) {
        // Skipped whole, so that a bookmark inside a comment does not count.
        if (xbel.compare(pos, 4, "<!--") == 0) {
            auto end = xbel.find("-->", pos + 4);
            if (end == std::string_view::npos) break;
            pos = end + 3;
            continue;
        }
        auto end = xbel.find('>', pos);
        // A list cut off in the middle of a tag still yields the bookmarks before it.
        if (end == std::string_view::npos) break;
        std::string_view tag = xbel.substr(pos, end - pos);
        pos = end + 1;
        // White space must follow the name, which keeps out longer names that begin the same way.
        if (tag.compare(0, open.size(), open) != 0 || tag.size() == open.size() ||
            !(tag[open.size()] == ' ' || tag[open.size()] == '\t' || tag[open.size()] == '\n' ||
              tag[open.size()] == '\r'))
            continue;
        auto href = attribute(tag, "href");
        auto path = href ? localPath(unescapeXml(*href)) : std::nullopt;
        if (!path) continue;
        auto modified = dateAttribute(tag, "modified");
        auto visited = dateAttribute(tag, "visited");
        if (!modified && !visited) continue;
        // A missing date becomes the earliest time, so the other one wins.
        TimePoint latest =
            std::max(modified.value_or(TimePoint::min()), visited.value_or(TimePoint::min()));
        auto [it, added] = recent.try_emplace(std::move(*path), latest);
        // A path listed twice keeps its latest use.
        if (!added && latest > it->second) it->second = latest;
    }
    return recent;
}

std::filesystem::path XbelRecentFiles::defaultFile() {
    return xdgDataHome() / "recently-used.xbel";
}

RecentUse XbelRecentFiles::read() const {
    auto text = readFile(file_, kLargeFileLimit);  // missing or unreadable: nothing was used
    return text ? parseRecentlyUsed(*text) : RecentUse{};
}

}  // namespace nivora
