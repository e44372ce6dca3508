/*
 * Converts Values to JSON and back, and dates to and from ISO 8601 text. toJson visits the value
 * and recurses through arrays and dictionaries, writing a date as an object with a single key.
 * fromJson runs convert, which undoes this while counting the nesting depth, and drops the whole
 * result if the limit was passed. Both directions share isoDate's format, which parseIsoDate
 * accepts along with zone offsets.
 */
#include "base/value_json.hpp"

#include <cstdio>

namespace nivora {
namespace {

using namespace std::chrono;

constexpr const char* kDateKey = "$date";

// The number of exactly `count` digits at `at`; nothing when any of them is not a digit.
std::optional<int> digits(const std::string& text, std::size_t at, std::size_t count) {
    // Text that ends too early gives nothing, so callers may ask for any field without checking
    // the length first.
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The zone's offset east of UTC: "Z" or "+hh:mm" / "-hh:mm".
std::optional<seconds> zoneOffset(const std::string& zone) {
    if (zone == "Z") return seconds{0};
    // The length is tested first, which makes the fixed indexes below valid.
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':')
        return std::nullopt;
    auto h = digits(zone, 1, 2), m = digits(zone, 4, 2);
    if (!h || !m || *m > 59) return std::nullopt;
    // The sign covers hours and minutes alike: "-05:30" gives -19800 seconds, not -5 hours plus 30
    // minutes.
    return (zone[0] == '-' ? -1 : 1) * (hours(*h) + minutes(*m));
}

// The dates whose year isoDate writes in four digits.
constexpr Date kFirstDate = sys_days{year(0) / 1 / 1};
constexpr Date kLastDate = sys_days{year(9999) / 12 / 31} + hours(23) + minutes(59) + seconds(59);

}  // namespace

std::string isoDate(Date date) {
    // floor rounds towards the past, so the time of day is not negative before 1970 either: one
    // second before the epoch is 1969-12-31 with 23:59:59 left over.
    const auto day = floor<days>(date);
    const year_month_day ymd{day};
    const hh_mm_ss time{date - day};
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", int(ymd.year()),
                  unsigned(ymd.month()), unsigned(ymd.day()), int(time.hours().count()),
                  int(time.minutes().count()), int(time.seconds().count()));
    return text;
}

std::optional<Date> parseIsoDate(const std::string& text) {
    // Nineteen characters of date and time plus at least "Z" make 20. Whatever follows the seconds
    // goes to zoneOffset, so a fraction such as ".5Z" is refused there.
    if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    auto y = digits(text, 0, 4), mo = digits(text, 5, 2), d = digits(text, 8, 2);
    auto h = digits(text, 11, 2), mi = digits(text, 14, 2), sec = digits(text, 17, 2);
    auto offset = zoneOffset(text.substr(19));
    // Second 60 is let through for leap seconds; the sum below turns 23:59:60 into midnight of the
    // next day.
    if (!y || !mo || !d || !h || !mi || !sec || !offset || *h > 23 || *mi > 59 || *sec > 60)
        return std::nullopt;
    const year_month_day ymd{year(*y), month(unsigned(*mo)), day(unsigned(*d))};
    // Catches what the digit checks cannot, such as month 13 or 30 February.
    if (!ymd.ok()) return std::nullopt;
    // An offset east of UTC is subtracted: 09:15:00+02:00 is 07:15:00Z.
    const Date date = sys_days{ymd} + hours(*h) + minutes(*mi) + seconds(*sec) - *offset;
    // The offset can push a valid year out of range: 9999-12-31T23:59:59-01:00 falls in year
    // 10000, which isoDate could not write in four digits.
    if (date < kFirstDate || date > kLastDate) return std::nullopt;
    return date;
}

nlohmann::json toJson(const Value& value) {
    struct Visitor {
        nlohmann::json operator()(bool b) const { return b; }
        nlohmann::json operator()(double d) const { return d; }
        nlohmann::json operator()(const std::string& s) const { return s; }
        // The inner braces are one key and value pair, which nlohmann::json reads as an object
        // rather than an array.
        nlohmann::json operator()(const Date& d) const { return {{kDateKey, isoDate(d)}}; }
        nlohmann::json operator()(const Array& a) const {
            // Made explicitly, so an empty Array becomes [] and not null; the same goes for the
            // empty object below.
            auto out = nlohmann::json::array();
            for (const auto& v : a) out.push_back(toJson(v));
            return out;
        }
        nlohmann::json operator()(const Dict& d) const {
            auto out = nlohmann::json::object();
            for (const auto& [k, v] : d) out[k] = toJson(v);
            return out;
        }
    };
    return std::visit(Visitor{}, static_cast<const Value::variant&>(value));
}

namespace {

// Nothing for null; sets `tooDeep` and gives nothing below the depth allowed.
std::optional<Value> convert(const nlohmann::json& json, int depthLeft, bool& tooDeep) {
    // The outermost container arrives with 64 and each level takes one off, so the 64th still has
    // 1 and the 65th is refused. Plain values at depth 0 pass.
    if (json.is_structured() && depthLeft == 0) tooDeep = true;
    if (tooDeep) return std::nullopt;
    switch (json.type()) {
        case nlohmann::json::value_t::boolean:
            return std::optional<Value>(std::in_place, json.get<bool>());
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            // Integers beyond 2^53 may be rounded, as a double cannot hold them all.
            return std::optional<Value>(std::in_place, json.get<double>());
        case nlohmann::json::value_t::string:
            return std::optional<Value>(std::in_place, json.get<std::string>());
        case nlohmann::json::value_t::array: {
            Array out;
            // Null items are left out, so [1, null, 2] becomes an array of two and later items
            // move up.
            for (const auto& item : json)
                if (auto v = convert(item, depthLeft - 1, tooDeep)) out.push_back(std::move(*v));
            return std::optional<Value>(std::in_place, std::move(out));
        }
        case nlohmann::json::value_t::object: {
            // Only an object with this single key and a readable date becomes a Date; anything
            // else stays a dictionary.
            if (json.size() == 1 && json.contains(kDateKey) && json[kDateKey].is_string())
                if (auto date = parseIsoDate(json[kDateKey].get<std::string>()))
                    return std::optional<Value>(std::in_place, *date);
            Dict out;
            for (const auto& [k, item] : json.items())
                if (auto v = convert(item, depthLeft - 1, tooDeep)) out.emplace(k, std::move(*v));
            return std::optional<Value>(std::in_place, std::move(out));
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<Value> fromJson(const nlohmann::json& json) {
    bool tooDeep = false;
    auto value = convert(json, kMaxJsonDepth, tooDeep);
    // The containers above the refused level are still built, only with parts missing, so the flag
    // must override the value.
    if (tooDeep) return std::nullopt;
    return value;
}

}  // namespace nivora
