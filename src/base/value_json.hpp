#pragma once
// Values as JSON. Dates have no JSON form of their own: they travel as {"$date": "<ISO 8601 UTC>"}.
#include <nlohmann/json.hpp>
#include <optional>

#include "base/value.hpp"

namespace nivora {

// Deeper than any settings: arrays and objects nested further are refused.
constexpr int kMaxJsonDepth = 64;

nlohmann::json toJson(const Value& value);
// Nothing for JSON null (which has no Value), and for a value with arrays or objects nested
// deeper than kMaxJsonDepth; integers become numbers.
std::optional<Value> fromJson(const nlohmann::json& json);

// "2024-12-01T09:15:00Z"; the year always has four digits.
std::string isoDate(Date date);
// Reads the internet date-time form, "Z" or a "+hh:mm" offset, with every field its exact number
// of digits, for years 0000 to 9999 in UTC; nothing otherwise.
std::optional<Date> parseIsoDate(const std::string& text);

}  // namespace nivora
