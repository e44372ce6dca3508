#pragma once
// Launchers (.desktop files) through GIO: what decides whether one may run, its command as
// written, running it, and trusting it the way GNOME's desktop does (owner-executable and
// metadata::trusted "true").
#include <filesystem>
#include <string>
#include <vector>

#include "base/expected.hpp"
#include "platform/icon_layer_view.hpp"

namespace nivora {

LaunchFacts launchFactsOf(const std::filesystem::path& entry);
// The Exec line as written, unexpanded; empty when the file has none.
std::string launcherCommand(const std::filesystem::path& launcher);
Expected<> runLauncher(const std::filesystem::path& launcher,
                       const std::vector<std::filesystem::path>& files);
Expected<> trustLauncher(const std::filesystem::path& launcher);

}  // namespace nivora
