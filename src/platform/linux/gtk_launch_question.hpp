#pragma once
// The question before an untrusted launcher runs: its name and command shown as plain text,
// with "Cancel" (the default), "Launch Anyway" and "Trust and Launch".
#include <functional>

#include "platform/icon_layer_view.hpp"

namespace nivora {

// Shows the question without blocking; `answer` runs once, on the main loop.
void askBeforeLaunching(const LaunchQuestion& question, std::function<void(LaunchAnswer)> answer);

}  // namespace nivora
