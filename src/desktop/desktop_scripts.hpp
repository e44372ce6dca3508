#pragma once
// The six desktop scripts as requests, and how each answer is read.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop_scripting.hpp"

namespace nivora {

// name as an AppleScript string literal, quotes included: each backslash doubled, then each
// double quote escaped. Every script that names an item goes through this.
std::string appleScriptText(const std::string& name);

ScriptRequest iconQueryScript();
ScriptRequest selectedNamesScript();
ScriptRequest selectedPlacesScript();
ScriptRequest selectedPathsScript();
ScriptRequest positionScript(const std::string& name);

struct IconTarget {
    std::string name;
    double x = 0, y = 0;  // desktop position, points
};
// Targets are rounded to whole points, halves away from zero; targets that are not finite
// numbers are left out.
ScriptRequest moveIconsScript(const std::vector<IconTarget>& targets);

// The selected names: the text of every item, items without text skipped.
std::vector<std::string> readSelectedNames(const ScriptOutcome& outcome);

struct PlacedName {
    std::string name;
    std::int32_t x = 0, y = 0;
    bool operator==(const PlacedName&) const = default;
};
// Entries that are lists of more than 2 items; a missing name reads as "", a missing
// coordinate as 0.
std::vector<PlacedName> readSelectedPlaces(const ScriptOutcome& outcome);

// The names of the selected items that lie on the desktop: a path counts when its parent
// folder ends in "/Desktop" or is the desktop folder itself.
std::vector<std::string> readSelectedDesktopNames(const ScriptOutcome& outcome,
                                                  const std::filesystem::path& desktop);

struct DesktopPosition {
    std::int32_t x = 0, y = 0;
    bool operator==(const DesktopPosition&) const = default;
};
// Nothing on an error or with fewer than 2 items.
std::optional<DesktopPosition> readPosition(const ScriptOutcome& outcome);

// A failed move writes one warning to the log.
void reportMoveFailure(const ScriptOutcome& outcome);

}  // namespace nivora
