/*
 * Checks that numberText writes the shortest text that reads back as the same double, and that
 * parseNumber refuses text that is not entirely a number.
 */
#include "settings/number_text.hpp"

#include <gtest/gtest.h>

namespace nivora {

TEST(NumberText, ShortestRoundTripWithPointZero) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {{1, "1.0"},     {0, "0.0"},     {-0.7, "-0.7"},
                 {0.35, "0.35"}, {1.8, "1.8"},   {0.1 + 0.2, "0.30000000000000004"},
                 {30, "30.0"},   {1e21, "1e+21"}};
    for (const auto& c : cases) {
        EXPECT_EQ(numberText(c.value), c.text) << c.value;
        // Exact equality is meant: 0.1 + 0.2 needs all its 17 digits, as "0.3" would read back as
        // a different double.
        EXPECT_EQ(parseNumber(numberText(c.value)), c.value);
    }
}

TEST(NumberText, ParseAcceptsOnlyWholeNumbers) {
    EXPECT_EQ(parseNumber("3"), 3.0);
    EXPECT_EQ(parseNumber("-0.5"), -0.5);
    for (const char* bad : {"", "abc", "1.5x", " 2", "--1"}) EXPECT_FALSE(parseNumber(bad)) << bad;
}

}  // namespace nivora
