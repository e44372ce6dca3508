#include "platform/gpu_frame.hpp"

#include <gtest/gtest.h>

namespace nivora {
namespace {

TEST(FramePlan, HoldsAsManyPassesAndDrawsAsItSays) {
    FramePlan plan;
    for (std::size_t p = 0; p < FramePlan::maxPasses; ++p) {
        Pass& pass = plan.addPass();
        for (std::size_t d = 0; d < Pass::maxDraws; ++d) {
            Draw draw;
            draw.instanceCount = static_cast<std::uint32_t>(d);
            pass.add(draw);
        }
    }
    EXPECT_EQ(plan.passCount, FramePlan::maxPasses);
    EXPECT_EQ(plan.passes.back().drawCount, Pass::maxDraws);
    EXPECT_EQ(plan.passes.back().draws.back().instanceCount, Pass::maxDraws - 1);
}

// The checks stay in release builds: one pass or draw too many ends the program, never writes
// past the plan's arrays.
TEST(FramePlanDeathTest, OneTooManyEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            FramePlan plan;
            for (std::size_t p = 0; p <= FramePlan::maxPasses; ++p) plan.addPass();
        },
        "VERIFY\\(passCount < maxPasses\\) failed");
    EXPECT_DEATH(
        {
            Pass pass;
            for (std::size_t d = 0; d <= Pass::maxDraws; ++d) pass.add(Draw{});
        },
        "VERIFY\\(drawCount < maxDraws\\) failed");
}

}  // namespace
}  // namespace nivora
