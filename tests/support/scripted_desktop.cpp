/*
 * Plays the desktop's side of scripting for tests. run records each request, then answers it from
 * the icons and selection, or with the error a test has set. The position and move scripts are
 * parsed from their source text by small readers that share one cursor, which moves forward only
 * past text that matched. The wording is compared exactly, so a change to the generated scripts
 * must be matched here. Moves change the icons, so later queries see the new places.
 */
#include "support/scripted_desktop.hpp"

#include <algorithm>
#include <charconv>

namespace nivora::test {
namespace {

const ScriptError kSyntaxError{-2741, "Syntax error"};
const ScriptError kNoSuchItem{-1728, "Can’t get item"};

// Accepts a leading minus but no plus sign or space. A number too large for 64 bits counts as
// unreadable, and the cursor then stays where it was.
std::optional<std::int64_t> readInteger(std::string_view s, std::size_t& at) {
    std::int64_t n = 0;
    auto [end, ec] = std::from_chars(s.data() + at, s.data() + s.size(), n);
    if (ec != std::errc()) return std::nullopt;
    at = end - s.data();
    return n;
}

bool readWord(std::string_view s, std::size_t& at, std::string_view word) {
    if (s.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
}

}  // namespace

// Walks the literal once, undoing escapes as it goes. The six characters "a\"b" read from index 0
// give the text a"b and the index 6, where the caller goes on parsing.
std::optional<std::pair<std::string, std::size_t>> readAppleScriptText(std::string_view source,
                                                                       std::size_t at) {
    if (at >= source.size() || source[at] != '"') return std::nullopt;
    std::string text;
    for (std::size_t i = at + 1; i < source.size(); ++i) {
        char c = source[i];
        if (c == '"') return std::pair{text, i + 1};
        if (c != '\\') {
            text += c;
            continue;
        }
        // A backslash as the last character has nothing to escape, and stopping here also keeps
        // the switch from reading past the end.
        if (++i == source.size()) return std::nullopt;
        switch (source[i]) {
            case '\\':
                text += '\\';
                break;
            case '"':
                text += '"';
                break;
            case 'n':
                text += '\n';
                break;
            case 'r':
                text += '\r';
                break;
            case 't':
                text += '\t';
                break;
            default:
                // Only the five escapes above are accepted; any other makes the whole literal
                // malformed.
                return std::nullopt;
        }
    }
    return std::nullopt;
}

int ScriptedDesktop::count(DesktopScript script) const {
    return int(std::count_if(requests.begin(), requests.end(),
                             [&](const ScriptRequest& r) { return r.script == script; }));
}

const ScriptedDesktop::Icon* ScriptedDesktop::icon(const std::string& name) const {
    auto it =
        std::find_if(icons.begin(), icons.end(), [&](const Icon& i) { return i.name == name; });
    return it == icons.end() ? nullptr : &*it;
}

ScriptOutcome ScriptedDesktop::run(const ScriptRequest& request) {
    // Recorded before the error check, so count() includes requests that failed.
    requests.push_back(request);
    if (error) return {error, {}};
    switch (request.script) {
        case DesktopScript::iconQuery:
            return {std::nullopt, iconAnswer ? *iconAnswer : iconQuery()};
        case DesktopScript::selectedNames: {
            // Selected names without an icon are left out, so a test may remove an icon and leave
            // it selected.
            std::vector<Descriptor> names;
            for (const auto& name : selection)
                if (icon(name)) names.push_back(Descriptor::text(name));
            return {std::nullopt, Descriptor::list(std::move(names))};
        }
        case DesktopScript::selectedPlaces: {
            // Each entry is a flat triple of name, x and y, unlike the icon query, which keeps
            // places and names in separate lists.
            std::vector<Descriptor> places;
            for (const auto& name : selection)
                if (const Icon* i = icon(name))
                    places.push_back(
                        Descriptor::list({Descriptor::text(name), Descriptor::integer(i->x),
                                          Descriptor::integer(i->y)}));
            return {std::nullopt, Descriptor::list(std::move(places))};
        }
        case DesktopScript::selectedPaths: {
            std::vector<Descriptor> paths;
            for (const auto& path : selectedPaths) paths.push_back(Descriptor::text(path));
            return {std::nullopt, Descriptor::list(std::move(paths))};
        }
        case DesktopScript::position:
            return position(request.source);
        case DesktopScript::moveIcons:
            return moveIcons(request.source);
    }
    return {kSyntaxError, {}};
}

// The two inner lists run in the same order, so entry n of each belongs to the same icon. Icons a
// at 10, 20 and b at 30, 40 with size 64 give {64, {{10, 20}, {30, 40}}, {a, b}}.
Descriptor ScriptedDesktop::iconQuery() const {
    std::vector<Descriptor> positions, names;
    for (const Icon& i : icons) {
        positions.push_back(Descriptor::list({Descriptor::integer(i.x), Descriptor::integer(i.y)}));
        names.push_back(Descriptor::text(i.name));
    }
    return Descriptor::list({Descriptor::integer(iconSize), Descriptor::list(std::move(positions)),
                             Descriptor::list(std::move(names))});
}

ScriptOutcome ScriptedDesktop::position(const std::string& source) const {
    constexpr std::string_view head =
        "tell application \"Finder\" to return desktop position of item ";
    if (source.compare(0, head.size(), head) != 0) return {kSyntaxError, {}};
    auto literal = readAppleScriptText(source, head.size());
    // The rest must match to the last character, so a quote left unescaped in a name ends the
    // literal early and shows up here as a syntax error.
    if (!literal || source.substr(literal->second) != " of desktop") return {kSyntaxError, {}};
    const Icon* i = icon(literal->first);
    if (!i) return {kNoSuchItem, {}};
    return {std::nullopt, Descriptor::list({Descriptor::integer(i->x), Descriptor::integer(i->y)})};
}

// Reads one try block per icon, and each move takes effect as soon as its block is read. Blocks
// ahead of a syntax error therefore stay applied.
ScriptOutcome ScriptedDesktop::moveIcons(const std::string& source) {
    constexpr std::string_view move = "try\nset desktop position of item ";
    std::size_t at = 0;
    if (!readWord(source, at, "tell application \"Finder\"\n")) return {kSyntaxError, {}};
    while (readWord(source, at, move)) {
        auto literal = readAppleScriptText(source, at);
        if (!literal) return {kSyntaxError, {}};
        at = literal->second;
        if (!readWord(source, at, " of desktop to {")) return {kSyntaxError, {}};
        auto x = readInteger(source, at);
        if (!x || !readWord(source, at, ", ")) return {kSyntaxError, {}};
        auto y = readInteger(source, at);
        if (!y || !readWord(source, at, "}\nend try\n")) return {kSyntaxError, {}};
        // "try" swallows an item that does not exist.
        auto it = std::find_if(icons.begin(), icons.end(),
                               [&](const Icon& i) { return i.name == literal->first; });
        if (it != icons.end()) {
            it->x = std::int32_t(*x);
            it->y = std::int32_t(*y);
        }
    }
    // The loop also ends at a block it does not recognise, and this comparison turns that into a
    // syntax error. A script with no moves at all is accepted.
    if (source.substr(at) != "end tell") return {kSyntaxError, {}};
    return {};
}

}  // namespace nivora::test
