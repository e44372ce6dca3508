/*
 * Builds the AppleScript sources that ask Finder about desktop icons or move them, and reads the
 * replies. Each builder returns a ScriptRequest tagged with its DesktopScript kind; running it
 * happens elsewhere, and the matching reader takes the ScriptOutcome. The layout of a reply is
 * agreed between builder and reader, so the two must change together. Readers answer a failed
 * script with an empty result, and descriptor items count from 1.
 */
#include "desktop/desktop_scripts.hpp"

#include <cmath>
#include <string_view>

#include "app/log.hpp"

namespace nivora {
namespace {

const Log log{"desktop"};

// Head and tail enclose one statement that adds to `out`; the head leaves tell, repeat and try
// open for the tail to close. An item whose desktop position raises an error skips that statement,
// and the loop goes on.
constexpr const char* kSelectedLoopHead =
    "tell application \"Finder\"\n"
    "  set out to {}\n"
    "  repeat with x in (selection as list)\n"
    "    try\n"
    "      set p to desktop position of x\n";
constexpr const char* kSelectedLoopTail =
    "    end try\n"
    "  end repeat\n"
    "  return out\n"
    "end tell";

ScriptRequest request(DesktopScript script, std::string source) {
    ScriptRequest r;
    r.script = script;
    r.source = std::move(source);
    return r;
}

// Text up to the last separator, trailing separators not counted; the parent and the name.
std::pair<std::string_view, std::string_view> splitPath(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    auto slash = path.rfind('/');
    if (slash == std::string_view::npos) return {{}, path};
    // Both views point into the caller's text and must not outlive it. "/x/Desktop/a.txt/" gives
    // "/x/Desktop" and "a.txt"; for "/a.txt" the empty parent becomes "/".
    std::string_view parent = path.substr(0, slash);
    if (parent.empty()) parent = "/";
    return {parent, path.substr(slash + 1)};
}

bool onDesktop(std::string_view parent, const std::filesystem::path& desktop) {
    // The slash belongs to the suffix, so "/x/MyDesktop" does not match.
    constexpr std::string_view suffix = "/Desktop";
    if (parent.size() >= suffix.size() && parent.substr(parent.size() - suffix.size()) == suffix)
        return true;
    // A desktop folder of another name must match in full, without trailing slashes, as splitPath
    // cuts the parent before its last one.
    std::string own = desktop.string();
    while (own.size() > 1 && own.back() == '/') own.pop_back();
    return parent == own;
}

}  // namespace

// Makes an AppleScript string literal. Without the backslashes a quote in a file name would end
// the literal early and the rest would be read as script: a"b becomes "a\"b". Other bytes pass
// unchanged.
std::string appleScriptText(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

ScriptRequest iconQueryScript() {
    return request(DesktopScript::iconQuery,
                   "tell application \"Finder\"\n"
                   "  return {icon size of icon view options of window of desktop, "
                   "desktop position of items of desktop, name of items of desktop}\n"
                   "end tell");
}

// p is not used in the added line; reading the position in the head serves here only to skip items
// that have none.
ScriptRequest selectedNamesScript() {
    return request(
        DesktopScript::selectedNames,
        std::string(kSelectedLoopHead) + "      set end of out to name of x\n" + kSelectedLoopTail);
}

// readSelectedPlaces relies on this order: name, x, y.
ScriptRequest selectedPlacesScript() {
    return request(DesktopScript::selectedPlaces,
                   std::string(kSelectedLoopHead) +
                       "      set end of out to {name of x, item 1 of p, item 2 of p}\n" +
                       kSelectedLoopTail);
}

ScriptRequest selectedPathsScript() {
    return request(DesktopScript::selectedPaths,
                   "tell application \"Finder\" to get POSIX path of (selection as alias list)");
}

ScriptRequest positionScript(const std::string& name) {
    ScriptRequest r = request(DesktopScript::position,
                              "tell application \"Finder\" to return desktop position of item " +
                                  appleScriptText(name) + " of desktop");
    // The name travels with the request, so whoever handles the reply knows which icon it is
    // about.
    r.name = name;
    return r;
}

// Writes one try block per icon, so a missing one does not stop the others. `moves` lists, in
// script order, exactly the moves written, with the rounded positions; with no usable target the
// tell block is empty.
ScriptRequest moveIconsScript(const std::vector<IconTarget>& targets) {
    ScriptRequest r = request(DesktopScript::moveIcons, "tell application \"Finder\"\n");
    for (const IconTarget& t : targets) {
        // llround has no defined result for NaN or infinity, so such targets are left out of both
        // script and `moves`.
        if (!std::isfinite(t.x) || !std::isfinite(t.y)) continue;
        // Halves round away from zero: 10.5 becomes 11 and -10.5 becomes -11.
        IconMove m{t.name, std::int64_t(std::llround(t.x)), std::int64_t(std::llround(t.y))};
        r.source += "try\nset desktop position of item " + appleScriptText(m.name) +
                    " of desktop to {" + std::to_string(m.x) + ", " + std::to_string(m.y) +
                    "}\nend try\n";
        r.moves.push_back(std::move(m));
    }
    r.source += "end tell";
    return r;
}

std::vector<std::string> readSelectedNames(const ScriptOutcome& outcome) {
    std::vector<std::string> names;
    if (outcome.error) return names;
    for (std::size_t k = 1; k <= outcome.result.numberOfItems(); ++k) {
        const Descriptor* item = outcome.result.item(k);
        // Items without text are skipped, so an index into `names` need not match the item's
        // number in the reply.
        if (auto text = item ? item->stringValue() : std::nullopt) names.push_back(*text);
    }
    return names;
}

std::vector<PlacedName> readSelectedPlaces(const ScriptOutcome& outcome) {
    std::vector<PlacedName> places;
    if (outcome.error) return places;
    for (std::size_t k = 1; k <= outcome.result.numberOfItems(); ++k) {
        const Descriptor* entry = outcome.result.item(k);
        // An entry needs name, x and y; shorter ones are dropped.
        if (!entry || entry->numberOfItems() <= 2) continue;
        auto number = [&](std::size_t i) {
            const Descriptor* d = entry->item(i);
            return d ? d->int32Value() : 0;
        };
        const Descriptor* name = entry->item(1);
        // An unreadable name is kept as empty text, and a missing coordinate as 0, so the entry
        // still counts.
        places.push_back({name ? name->stringValue().value_or("") : "", number(2), number(3)});
    }
    return places;
}

std::vector<std::string> readSelectedDesktopNames(const ScriptOutcome& outcome,
                                                  const std::filesystem::path& desktop) {
    std::vector<std::string> names;
    if (outcome.error) return names;
    auto accept = [&](const std::string& path) {
        auto [parent, name] = splitPath(path);
        // The path "/" splits into an empty name and is dropped here.
        if (!name.empty() && name != "/" && onDesktop(parent, desktop)) names.emplace_back(name);
    };
    const Descriptor& result = outcome.result;
    // The reply may be a list of paths or a single bare text; both go through the same test.
    if (result.kind() == Descriptor::Kind::list) {
        for (std::size_t k = 1; k <= result.numberOfItems(); ++k)
            if (const Descriptor* item = result.item(k))
                if (auto path = item->stringValue()) accept(*path);
    } else if (auto path = result.stringValue()) {
        accept(*path);
    }
    return names;
}

std::optional<DesktopPosition> readPosition(const ScriptOutcome& outcome) {
    // A missing position gives nothing rather than (0, 0), which would look like a real place.
    if (outcome.error || outcome.result.numberOfItems() < 2) return std::nullopt;
    auto number = [&](std::size_t i) {
        const Descriptor* d = outcome.result.item(i);
        return d ? d->int32Value() : 0;
    };
    return DesktopPosition{number(1), number(2)};
}

void reportMoveFailure(const ScriptOutcome& outcome) {
    // Only an error of the whole script shows up here; one inside an icon's own try block is
    // swallowed by the script.
    if (outcome.error) log.warning("Moving icons failed: " + outcome.error->description());
}

}  // namespace nivora
