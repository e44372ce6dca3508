#include <gtest/gtest.h>

#include "support/pack_crash_trial.hpp"

namespace nivora {
namespace {

// A handful of kills at random moments; the benchmark binary runs 200 (docs/reliability.md).
TEST(PackCrash, AKilledTidyLosesNothingAndUndoesCompletely) {
    for (std::uint64_t seed = 1; seed <= 4; ++seed) {
        test::CrashTrial trial = test::runPackCrashTrial(500, seed);
        EXPECT_EQ(trial.problem, "") << "seed " << seed;
    }
}

}  // namespace
}  // namespace nivora
