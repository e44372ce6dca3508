/*
 * Checks both outcomes of Expected, success with or without a value and failure with its reason,
 * through two small functions that return either on request.
 */
#include "app/expected.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace nivora {
namespace {

Expected<std::unique_ptr<int>> made(bool ok) {
    if (!ok) return fail("no device");
    return std::make_unique<int>(7);
}

Expected<> done(bool ok) {
    if (!ok) return fail("refused");
    return {};
}

}  // namespace

TEST(ExpectedTest, CarriesAMoveOnlyValueOrTheReason) {
    auto good = made(true);
    ASSERT_TRUE(good);
    // A unique_ptr cannot be copied, so the result is turned into an rvalue first and gives up its
    // ownership.
    std::unique_ptr<int> value = *std::move(good);
    EXPECT_EQ(*value, 7);

    auto bad = made(false);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().text, "no device");
}

TEST(ExpectedTest, VoidResultsSayOnlyWhetherAndWhy) {
    EXPECT_TRUE(done(true));
    auto bad = done(false);
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error().text, "refused");
}

}  // namespace nivora
