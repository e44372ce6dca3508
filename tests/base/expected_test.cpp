/*
 * Checks the result type that carries either a value or an error with kind, text and code, and the
 * TRY macro that unwraps it. Small functions that succeed or fail on demand feed the first tests.
 * Steps then chains such calls through TRY and keeps a trace, so a test sees both the error that
 * came out and where the chain stopped.
 */
#include "base/expected.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace nivora {
namespace {

Expected<std::unique_ptr<int>> made(bool ok) {
    if (!ok) return fail(ErrorKind::gpu, "no device");
    return std::make_unique<int>(7);
}

Expected<> done(bool ok) {
    // No kind is given here, and the error is then of kind invalid, as the test of void results
    // expects.
    if (!ok) return fail("refused");
    return {};
}

}  // namespace

TEST(ExpectedTest, CarriesAMoveOnlyValueOrTheReason) {
    auto good = made(true);
    ASSERT_TRUE(good);
    // A unique_ptr cannot be copied, so the result is moved first and the dereference then gives
    // something that can be moved out.
    std::unique_ptr<int> value = *std::move(good);
    EXPECT_EQ(*value, 7);

    auto bad = made(false);
    ASSERT_FALSE(bad);
    EXPECT_EQ(bad.error().text, "no device");
    EXPECT_EQ(bad.error().kind, ErrorKind::gpu);
    EXPECT_EQ(bad.error().code, 0);
    EXPECT_EQ(made(false).value_or(nullptr), nullptr);
}

TEST(ExpectedTest, VoidResultsSayOnlyWhetherAndWhy) {
    EXPECT_TRUE(done(true));
    auto bad = done(false);
    ASSERT_FALSE(bad.has_value());
    EXPECT_EQ(bad.error().text, "refused");
    EXPECT_EQ(bad.error().kind, ErrorKind::invalid);
}

TEST(ExpectedTest, AnErrnoGivesItsKindAndItsMeaning) {
    const struct {
        int code;
        ErrorKind kind;
    } cases[] = {
        {ENOENT, ErrorKind::notFound},   {ENOTDIR, ErrorKind::notFound},
        {EEXIST, ErrorKind::exists},     {ENOTEMPTY, ErrorKind::exists},
        {EACCES, ErrorKind::denied},     {EPERM, ErrorKind::denied},
        {EROFS, ErrorKind::denied},      {EINVAL, ErrorKind::invalid},
        {EXDEV, ErrorKind::unsupported}, {EIO, ErrorKind::io},
        {ENOSPC, ErrorKind::io},
    };
    for (const auto& c : cases) {
        // One failErrno fits any value type; its text is the given subject, a colon and the
        // system's wording for the code.
        Expected<int> failed = failErrno(c.code, "/home/someone/file");
        ASSERT_FALSE(failed);
        EXPECT_EQ(failed.error().kind, c.kind) << c.code;
        EXPECT_EQ(failed.error().code, c.code);
        EXPECT_EQ(failed.error().text, std::string("/home/someone/file: ") + std::strerror(c.code));
    }
}

namespace {

// Each step appends its name to the trace and fails when it is the one named.
struct Steps {
    // Left empty it matches no step, so whole() runs to its end.
    std::string failing;
    std::vector<std::string> trace;

    Expected<int> number(const std::string& name, int value) {
        trace.push_back(name);
        if (name == failing) return failErrno(EACCES, name);
        return value;
    }
    Expected<> step(const std::string& name) {
        trace.push_back(name);
        if (name == failing) return fail(ErrorKind::decode, name + " is damaged");
        return {};
    }
    Expected<std::unique_ptr<int>> owned(const std::string& name) {
        // TRY hands on the error of an Expected<int> although this function returns another value
        // type.
        const int n = TRY(number(name, 5));
        return std::make_unique<int>(n);
    }
    // Mixed value types, a void step and a nested TRY.
    Expected<std::string> whole() {
        const int a = TRY(number("a", 2));
        TRY(step("b"));
        const std::unique_ptr<int> c = TRY(owned("c"));
        // The inner TRY is evaluated first, so the trace has e before d. With a = 2 and c = 5, e
        // gives 1 and d gets 1 + 2 + 5 = 8.
        const int d = TRY(number("d", TRY(number("e", 1)) + a + *c));
        return std::to_string(d);
    }
};

}  // namespace

TEST(ExpectedTest, TryGivesTheValueOrReturnsTheErrorAsItWas) {
    const struct {
        const char* failing;
        std::vector<std::string> trace;  // the steps run: none after the failing one
        ErrorKind kind;
        int code;
    } cases[] = {
        {"a", {"a"}, ErrorKind::denied, EACCES},
        {"b", {"a", "b"}, ErrorKind::decode, 0},
        {"c", {"a", "b", "c"}, ErrorKind::denied, EACCES},
        {"e", {"a", "b", "c", "e"}, ErrorKind::denied, EACCES},
        {"d", {"a", "b", "c", "e", "d"}, ErrorKind::denied, EACCES},
    };
    for (const auto& c : cases) {
        Steps steps{c.failing, {}};
        auto result = steps.whole();
        ASSERT_FALSE(result) << c.failing;
        EXPECT_EQ(steps.trace, c.trace) << c.failing;
        EXPECT_EQ(result.error().kind, c.kind) << c.failing;
        EXPECT_EQ(result.error().code, c.code) << c.failing;
        // Step names are one letter long and both ways of failing put the name first, so the first
        // character tells which step's error arrived.
        EXPECT_EQ(result.error().text.substr(0, 1), c.failing);
    }
    Steps none;
    auto result = none.whole();
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, "8");
}

TEST(ExpectedTest, WithinSaysWhatWasBeingDoneAndKeepsTheKind) {
    auto failed = []() -> Expected<int> {
        // The error leaves the lambda before 1 is added, and within puts its words in front of the
        // text already there.
        return TRY(Expected<int>(failErrno(ENOENT, "atlas.webp")).within("the snow atlas")) + 1;
    }();
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().text,
              std::string("the snow atlas: atlas.webp: ") + std::strerror(ENOENT));
    EXPECT_EQ(failed.error().kind, ErrorKind::notFound);
    EXPECT_EQ(failed.error().code, ENOENT);
    // On a success within changes nothing.
    EXPECT_EQ(Expected<int>(3).within("unused").value(), 3);
}

}  // namespace nivora
