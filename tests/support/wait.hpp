#pragma once
// Waiting for a condition with a generous deadline: the machines are shared and slow.
#include <functional>

namespace nivora::test {

// Polls the condition every tenth of a second until it holds or the deadline passes.
bool waitUntil(const std::function<bool()>& condition, double seconds = 20);

}  // namespace nivora::test
