#pragma once
// Values as JSON. Dates have no JSON form of their own: they travel as {"$date": "<ISO 8601 UTC>"}.
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/value.hpp"

namespace nivora {

nlohmann::json toJson(const Value& value);
// Nothing for JSON null (which has no Value); integers become numbers.
std::optional<Value> fromJson(const nlohmann::json& json);

std::string isoDate(Date date);
std::optional<Date> parseIsoDate(const std::string& text);

}  // namespace nivora
