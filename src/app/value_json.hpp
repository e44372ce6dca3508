#pragma once
// Values as JSON. Dates have no JSON form of their own: they travel as {"$date": "<ISO 8601 UTC>"}.
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/value.hpp"

namespace nivora {

nlohmann::json toJson(const Value& value);
// Nothing for JSON null (which has no Value); integers become numbers.
std::optional<Value> fromJson(const nlohmann::json& json);

// "2024-12-01T09:15:00Z".
std::string isoDate(Date date);
// Reads the internet date-time form, "Z" or a "+hh:mm" offset; nothing otherwise.
std::optional<Date> parseIsoDate(const std::string& text);

}  // namespace nivora
