// The flight of icons into the tidy folder, drawn by the snow overlays' pages.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "tidy/fly_message.hpp"
#include "tidy/icon_data_url.hpp"
#include "tidy/tidy_flow.hpp"
#include "tidy/tidy_folder_icon.hpp"

namespace nivora {
namespace {

// How long a flight waits for the desktop to show the new tidy folder's icon.
constexpr double kSlotWaitSeconds = 2.1;
constexpr std::size_t kMostIconsPerScreen = 40;

}  // namespace

bool TidyFlow::motionReduced() const {
    return setting("reduceMotion", 0) > 0.5 ||
           (hooks_.systemReduceMotion && hooks_.systemReduceMotion());
}

bool TidyFlow::canFly(const std::vector<std::string>& names) const {
    return !motionReduced() && !names.empty() && hooks_.overlays && !hooks_.overlays().empty();
}

void TidyFlow::findFolderSlot(std::function<void(std::optional<Point>)> done) {
    std::error_code ec;
    std::filesystem::create_directories(tidyFolderPath(), ec);
    TidyFolderIcon::apply(tidyFolderPath(), ports_.workspace);
    if (const DesktopIcon* folder = tidyFolderIcon()) return done(folder->centre());
    // The icon layer lists the new folder soon; iconsChanged hands its place on.
    if (slotTimeout_) ports_.main.cancel(*slotTimeout_);
    slotWanted_ = std::move(done);
    slotTimeout_ = ports_.main.after(kSlotWaitSeconds, guard_.wrap([this] {
        slotTimeout_.reset();
        if (slotWanted_) std::exchange(slotWanted_, nullptr)(std::nullopt);
    }));
}

bool TidyFlow::flyIcons(const std::vector<std::string>& names, std::optional<Point> folder) {
    if (motionReduced() || names.empty() || !hooks_.overlays) return false;
    const std::vector<FlightOverlay> overlays = hooks_.overlays();
    const double size = ports_.icons.iconSize();
    bool sent = false;
    for (const FlightOverlay& overlay : overlays) {
        const Rect& s = overlay.screen;
        const Point o = s.origin();
        std::vector<FlyItem> items;
        for (const std::string& name : names) {
            if (items.size() >= kMostIconsPerScreen) break;
            const DesktopIcon* icon = ports_.icons.find(name);
            if (!icon) continue;
            const double cx = icon->centre().x - o.x, cy = icon->centre().y - o.y;
            // Strictly inside: icons on the edge or on another screen stay put.
            if (!(cx > 0 && cx < s.width && cy > 0 && cy < s.height)) continue;
            auto src = iconDataURL(ports_.workspace, ports_.paths.desktop / name, size);
            if (!src) continue;
            items.push_back(FlyItem{name, cx, cy, std::move(*src)});
        }
        if (items.empty()) continue;

        Point target{s.width - (40 + size) / 2 - 16, size / 2 + 56};
        if (folder) {
            target = {folder->x - o.x, folder->y - o.y};
        } else if (const DesktopIcon* icon = tidyFolderIcon()) {
            target = {icon->centre().x - o.x, icon->centre().y - o.y};
        }
        if (overlay.evaluate) overlay.evaluate(flyMessage(items, size, target.x, target.y));
        sent = true;
    }
    return sent;
}

}  // namespace nivora
