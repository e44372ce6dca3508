#pragma once
// Desktops that draw icons of their own under ours: what the welcome panel tells the user once,
// so that the other desktop can stop doing the same work.
#include <optional>
#include <string>

namespace nivora {

// The advice for the desktop named by $XDG_CURRENT_DESKTOP (names separated by ":"), or
// nothing for desktops that draw no icons or that we do not know.
std::optional<std::string> otherDesktopIconsAdvice(const std::string& currentDesktop);

}  // namespace nivora
