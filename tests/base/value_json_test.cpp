#include "base/value_json.hpp"

#include <gtest/gtest.h>

#include <string>

namespace nivora {
namespace {

std::string nestedArrays(int depth) {
    return std::string(std::size_t(depth), '[') + std::string(std::size_t(depth), ']');
}

// Each level of nesting costs a call: a file nested deeper than any settings is refused whole
// rather than let to overflow the stack.
TEST(ValueJson, NestingDeeperThanAnySettingsIsRefused) {
    for (int depth : {200000, kMaxJsonDepth + 1}) {
        auto json = nlohmann::json::parse(nestedArrays(depth));
        EXPECT_FALSE(fromJson(json)) << depth;
        EXPECT_FALSE(fromJson(nlohmann::json{{"key", std::move(json)}})) << depth;
    }
    EXPECT_TRUE(fromJson(nlohmann::json::parse(nestedArrays(kMaxJsonDepth))));
}

// Whatever date text the reader takes, the text written for it reads back as the same date.
TEST(ValueJson, DatesReadBackAsWritten) {
    const char* texts[] = {
        "2024-12-01T09:15:00Z", "0999-01-01T00:00:00Z",      "0001-01-01T00:00:00Z",
        " 999-01-01T00:00:00Z", "0000-01-01T00:30:00+01:00", "9999-12-31T23:30:00-01:00",
        "2024-02-30T10:00:00Z", "2024-12-31T23:59:60Z",      "+024-01-01T00:00:00Z",
        "2024-1-01T00:00:00Z",  "2024-12-01T09:15:00+1:00",  "-001-01-01T00:00:00Z",
    };
    for (const char* text : texts) {
        auto date = parseIsoDate(text);
        if (!date) continue;
        EXPECT_EQ(parseIsoDate(isoDate(*date)), date) << text << " written as " << isoDate(*date);
    }
    EXPECT_EQ(isoDate(*parseIsoDate("0999-01-01T00:00:00Z")), "0999-01-01T00:00:00Z");
}

}  // namespace
}  // namespace nivora
