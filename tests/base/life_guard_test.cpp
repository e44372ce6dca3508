/*
 * Calls a wrapped callback before and after its LifeGuard is destroyed: the first call adds 2, the
 * second must add nothing.
 */
#include "base/life_guard.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace nivora {

TEST(LifeGuardTest, WrappedCallbacksStopWhenTheOwnerGoes) {
    int calls = 0;
    std::function<void(int)> callback;
    {
        auto guard = std::make_unique<LifeGuard>();
        callback = guard->wrap([&](int n) { calls += n; });
        callback(2);
        EXPECT_EQ(calls, 2);
    }
    callback(5);
    EXPECT_EQ(calls, 2) << "the owner is gone: nothing runs";
}

}  // namespace nivora
