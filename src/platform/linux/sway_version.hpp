#pragma once
// Sway's version, asked over its IPC socket (SWAYSOCK), for the little its protocols leave to
// each compositor: how two surfaces of one layer stack.
#include <optional>
#include <utility>

namespace nivora {

// Major and minor; none: not under sway, or it did not answer.
std::optional<std::pair<int, int>> swayVersion();

}  // namespace nivora
