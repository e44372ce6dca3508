/*
 * Tests the condition before the clock, so one that already holds succeeds even with zero seconds,
 * and a slow one can overrun the deadline.
 */
#include "support/wait.hpp"

#include <chrono>
#include <thread>

namespace nivora::test {

bool waitUntil(const std::function<bool()>& condition, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

}  // namespace nivora::test
