#pragma once
// The status menu's texts about file ages: the line of the snow submenu and the two
// file-freshness items of the other looks.
#include <optional>
#include <string>
#include <vector>

#include "base/value.hpp"
#include "desktop/icon_model.hpp"

namespace nivora {

// oldest: the greatest age among the items a tidy could take, if any.
std::string ageSeenText(const IconModel& icons, std::optional<double> oldest, const Dict& settings);

struct OldFileItem {
    std::string title;  // name + "  ·  " + whole days + " days"
    std::string name;   // the item's value: the file to reveal
};

struct FreshnessMenu {
    std::string healthTitle;            // "File freshness: thriving (100%)"
    std::string waterTitle;             // "Old files (13)" or "No old files"
    std::vector<OldFileItem> oldFiles;  // at most twelve, oldest first
    std::optional<std::string> more;    // a disabled "and 1 more…"
};

// Files count as old beyond this many days.
inline constexpr double staleDays = 60;

FreshnessMenu freshnessMenu(const std::vector<DesktopIcon>& icons);

}  // namespace nivora
