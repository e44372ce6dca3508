/*
 * Reads and writes the remembered icon places as JSON. Saving subtracts the origin from each place
 * and loading adds the current one, so the icons follow the main screen when it lies elsewhere in
 * the next run. Names go through hex() and unhex() when they are not UTF-8. A file that fails to
 * read or parse is put aside and yields no places.
 */
#include "desktop/icon_places.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "base/atomic_file.hpp"
#include "base/log.hpp"
#include "base/safe_move.hpp"
#include "base/utf8.hpp"

namespace nivora {
namespace fs = std::filesystem;
namespace {

const Log log{"desktop"};

// Names that are not UTF-8 cannot be JSON strings; they are kept as hexadecimal bytes.
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    // Unsigned, since a negative char would index before the digits. Byte 233 gives 14 and 9, so
    // "e9".
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Takes only what hex() writes: an even number of digits, the letters in lower case.
std::optional<std::string> unhex(const std::string& text) {
    if (text.size() % 2) return std::nullopt;
    std::string out;
    for (std::size_t i = 0; i < text.size(); i += 2) {
        auto digit = [](char c) {
            return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        };
        const int high = digit(text[i]), low = digit(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        out += char(high * 16 + low);
    }
    return out;
}

std::optional<IconPlaces> parse(const std::string& text, Point origin) {
    // With exceptions off, broken JSON gives a discarded value, which is no object and fails the
    // next check.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object() || !doc.contains("places") || !doc["places"].is_array())
        return std::nullopt;
    IconPlaces places;
    // One bad item refuses the whole list, so the caller never gets part of it. Of two items with
    // the same name the later wins.
    for (const auto& item : doc["places"]) {
        if (!item.is_object() || !item.contains("x") || !item.contains("y") ||
            !item["x"].is_number() || !item["y"].is_number())
            return std::nullopt;
        std::optional<std::string> name;
        if (item.contains("name") && item["name"].is_string())
            name = item["name"].get<std::string>();
        else if (item.contains("hex") && item["hex"].is_string())
            name = unhex(item["hex"].get<std::string>());
        const Point at{item["x"].get<double>(), item["y"].get<double>()};
        if (!name || !std::isfinite(at.x) || !std::isfinite(at.y)) return std::nullopt;
        // With the origin at (1920, 0), a stored (100, 40) becomes (2020, 40).
        places[*name] = {origin.x + at.x, origin.y + at.y};
    }
    return places;
}

}  // namespace

IconPlaces loadIconPlaces(const fs::path& file, Point origin) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as a file here and goes on
    // to be read.
    if (!fs::exists(fs::symlink_status(file, ec))) return {};
    const auto text = readFile(file);
    if (auto places = text ? parse(*text, origin) : std::nullopt) return *places;
    const std::string why = text ? "not a list of places" : text.error().text;
    if (auto aside = keepAside(file))
        log.warning("The icon places file could not be read (" + why + "); kept as " +
                    aside->string());
    else
        log.error("The unreadable icon places file could not be moved aside: " +
                  aside.error().text);
    return {};
}

Expected<> saveIconPlaces(const fs::path& file, const IconPlaces& places, Point origin) {
    auto list = nlohmann::json::array();
    for (const auto& [name, at] : places) {
        nlohmann::json item{{"x", at.x - origin.x}, {"y", at.y - origin.y}};
        // dump() throws on strings that are not UTF-8, so such names must not reach it as they
        // are.
        if (isValidUtf8(name))
            item["name"] = name;
        else
            item["hex"] = hex(name);
        list.push_back(std::move(item));
    }
    std::error_code ec;
    // The error is not looked at here: without the folder the write itself fails and gives the
    // reason.
    fs::create_directories(file.parent_path(), ec);
    return writeFileAtomically(file, nlohmann::json{{"places", list}}.dump(1));
}

}  // namespace nivora
