/*
 * Converts settings values to JSON and back, recursing through arrays and dictionaries. A date is
 * written as an object with one reserved key, and reading turns an object into a date only when it
 * has exactly that shape and its text parses. Whatever has no counterpart is left out of its
 * container instead of failing the whole conversion.
 */
#include "app/value_json.hpp"

#include <cstdio>
#include <ctime>

namespace nivora {
namespace {
constexpr const char* kDateKey = "$date";
}

std::string isoDate(Date date) {
    std::time_t t = date.time_since_epoch().count();
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::optional<Date> parseIsoDate(const std::string& text) {
    std::tm tm{};
    int consumed = 0;
    // The count from %n must be 19 because %2d also accepts a single digit: "2024-1-05T09:15:00"
    // scans all six fields but consumes only 18 characters. It also guarantees that substr(19)
    // below stays in range.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                    &tm.tm_hour, &tm.tm_min, &tm.tm_sec, &consumed) != 6 ||
        consumed != 19)
        return std::nullopt;
    const std::string zone = text.substr(19);
    long offset = 0;
    if (zone != "Z") {
        int hours = 0, minutes = 0, used = 0;
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') ||
            std::sscanf(zone.c_str() + 1, "%2d:%2d%n", &hours, &minutes, &used) != 2 || used != 5)
            return std::nullopt;
        // The offset is how far local time is ahead of UTC, so it is subtracted at the end: 11:15
        // with "+02:00" gives 7200 seconds and becomes 09:15 UTC.
        offset = (zone[0] == '-' ? -1 : 1) * (hours * 3600L + minutes * 60L);
    }
    // Second 60 is let through for leap seconds. The day is not checked against its month; timegm
    // carries the excess over, so 30 February 2024 becomes 1 March.
    if (tm.tm_mon < 1 || tm.tm_mon > 12 || tm.tm_mday < 1 || tm.tm_mday > 31 || tm.tm_hour > 23 ||
        tm.tm_min > 59 || tm.tm_sec > 60)
        return std::nullopt;
    // struct tm counts years from 1900 and months from 0.
    tm.tm_year -= 1900;
    tm.tm_mon -= 1;
    // timegm reads the fields as UTC, where mktime would apply the machine's time zone.
    return Date{std::chrono::seconds{timegm(&tm) - offset}};
}

nlohmann::json toJson(const Value& value) {
    struct Visitor {
        nlohmann::json operator()(bool b) const { return b; }
        nlohmann::json operator()(double d) const { return d; }
        nlohmann::json operator()(const std::string& s) const { return s; }
        nlohmann::json operator()(const Date& d) const { return {{kDateKey, isoDate(d)}}; }
        nlohmann::json operator()(const Array& a) const {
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

std::optional<Value> fromJson(const nlohmann::json& json) {
    switch (json.type()) {
        case nlohmann::json::value_t::boolean:
            return std::optional<Value>(std::in_place, json.get<bool>());
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
        case nlohmann::json::value_t::number_float:
            // Integers beyond 2^53 may be rounded here, as a double cannot hold them all exactly.
            return std::optional<Value>(std::in_place, json.get<double>());
        case nlohmann::json::value_t::string:
            return std::optional<Value>(std::in_place, json.get<std::string>());
        case nlohmann::json::value_t::array: {
            // Items without a Value are dropped and later ones move up: [1, null, 2] becomes an
            // array of two.
            Array out;
            for (const auto& item : json)
                if (auto v = fromJson(item)) out.push_back(std::move(*v));
            return std::optional<Value>(std::in_place, std::move(out));
        }
        case nlohmann::json::value_t::object: {
            // If the date text does not parse, control falls through and the object is kept as an
            // ordinary dictionary.
            if (json.size() == 1 && json.contains(kDateKey) && json[kDateKey].is_string())
                if (auto date = parseIsoDate(json[kDateKey].get<std::string>()))
                    return std::optional<Value>(std::in_place, *date);
            Dict out;
            for (const auto& [k, item] : json.items())
                if (auto v = fromJson(item)) out.emplace(k, std::move(*v));
            return std::optional<Value>(std::in_place, std::move(out));
        }
        default:
            return std::nullopt;
    }
}

}  // namespace nivora
