#pragma once
// The tray's icon and menu built from the program's state, as data. The menu holds no state of
// its own: it is rebuilt from this record after every change.
#include <functional>
#include <string>
#include <vector>

#include "base/value.hpp"
#include "platform/tray.hpp"

namespace nivora {

// The rows the desktop's icons fill; the menu is rebuilt only when these read otherwise.
struct IconRows {
    struct OldFile {
        std::string title;
        std::string name;  // the Desktop entry to reveal
        bool operator==(const OldFile&) const = default;
    };
    bool desktopUnreadable = false;  // the Desktop folder is missing, unreadable or no folder
    std::string fileAgeLine{};
    // The other looks' file-freshness items.
    std::string freshnessTitle{};
    std::string oldFilesTitle{};
    std::vector<OldFile> oldFiles{};
    std::string moreOldFiles{};  // empty when every old file is listed
    bool operator==(const IconRows&) const = default;
};

struct MenuState {
    const Dict& gs;
    std::string theme = "globe";
    bool wallpaperOff = false;
    bool forcedPause = false;
    bool userPaused = false;
    bool buryKeyOK = false;              // Control+Alt+B is ours
    bool hotKeys = true;                 // the program has hot keys (on Wayland, the portal's)
    std::vector<std::string> buried{};   // in ascending order
    std::vector<std::string> keptOut{};  // in ascending order
    bool snowCleared = false;            // "snowClearedAt" is stored
    IconRows icons{};
    bool loginEnabled = false;
    bool desktopIcons = false;  // our icon layer shows the Desktop folder
    // Whether the program has the command yet; items of missing commands are left out.
    std::function<bool(const std::string& action)> available;
    bool editingShelves = false;
};

StatusIcon statusIcon(const MenuState& state);
// "File freshness: …" and the old files, each revealed when chosen.
Menu freshnessItems(const IconRows& icons);
// The full menu of the globe looks.
Menu globeMenu(const MenuState& state);
// The short menu of the other looks.
Menu buildOldMenu(const MenuState& state);
// The one of the two the current look uses.
Menu statusMenu(const MenuState& state);

}  // namespace nivora
