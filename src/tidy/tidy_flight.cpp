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

constexpr int kSlotAttempts = 14;
constexpr double kSlotPauseSeconds = 0.15;
constexpr std::size_t kMostIconsPerScreen = 40;

// The script's number as a 32-bit integer; anything unreadable counts as "not placed".
int int32Of(double v) {
    if (!std::isfinite(v)) return -1;
    return int(std::clamp(std::trunc(v), double(std::numeric_limits<int>::min()),
                          double(std::numeric_limits<int>::max())));
}

// Looking for the place of a new folder's icon, on the slot queue: it touches only what it holds.
struct SlotSearch {
    SerialQueue* queue;
    MainLoop* main;
    std::function<std::optional<std::vector<double>>(const std::string&)> position;
    std::function<void(std::optional<Point>)> done;  // wrapped by the flow's guard

    void finish(std::optional<Point> slot) const {
        main->post([done = done, slot] { done(slot); });
    }
};

// One reading of where the file manager put the folder's icon; the place counts once two valid
// readings in a row agree.
void slotAttempt(const std::shared_ptr<SlotSearch>& search, int attempt,
                 std::optional<std::pair<int, int>> previous) {
    auto items = search->position ? search->position(TidyFlow::tidyFolderName) : std::nullopt;
    if (items && items->size() >= 2) {
        const std::pair<int, int> at{int32Of((*items)[0]), int32Of((*items)[1])};
        if (at.first < 0 || at.second < 0) {
            previous.reset();
        } else if (previous == at) {
            return search->finish(Point{double(at.first), double(at.second)});
        } else {
            previous = at;
        }
    }
    if (attempt >= kSlotAttempts) return search->finish(std::nullopt);
    search->queue->after(kSlotPauseSeconds, [search, attempt, previous] {
        slotAttempt(search, attempt + 1, previous);
    });
}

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
    auto search = std::make_shared<SlotSearch>(SlotSearch{
        slotQueue_.get(), &ports_.main, hooks_.finderPosition, guard_.wrap(std::move(done))});
    slotQueue_->post([search] { slotAttempt(search, 1, std::nullopt); });
}

bool TidyFlow::flyIcons(const std::vector<std::string>& names, std::optional<Point> folder) {
    if (motionReduced() || names.empty() || !hooks_.overlays) return false;
    const std::vector<FlightOverlay> overlays = hooks_.overlays();
    const double size = icons_.size;
    const auto screens = ports_.screens.list();
    const double mainHeight = screens.empty() ? 0 : screens.front().frame.height;
    const auto& centers = icons_.centers;

    bool sent = false;
    for (const FlightOverlay& overlay : overlays) {
        const Rect& s = overlay.screen;
        const Point o{s.x, mainHeight - s.maxY()};
        std::vector<FlyItem> items;
        for (const std::string& name : names) {
            if (items.size() >= kMostIconsPerScreen) break;
            const auto at = std::find(icons_.names.begin(), icons_.names.end(), name);
            const std::size_t i = std::size_t(at - icons_.names.begin());
            if (at == icons_.names.end() || i >= centers.size()) continue;
            const double cx = centers[i].x - o.x, cy = centers[i].y - o.y;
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
        } else if (auto i = tidyFolderIndex(); i && *i < centers.size()) {
            target = {centers[*i].x - o.x, centers[*i].y - o.y};
        }
        if (overlay.evaluate) overlay.evaluate(flyMessage(items, size, target.x, target.y));
        sent = true;
    }
    return sent;
}

}  // namespace nivora
