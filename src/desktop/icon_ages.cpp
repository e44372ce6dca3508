#include "desktop/icon_ages.hpp"

#include <algorithm>

#include "desktop/file_ages.hpp"

namespace nivora {
namespace {

constexpr double kDay = 86400;

}  // namespace

IconAges::IconAges(IconModel& model, MainLoop& main, QueueFactory& queues, RecentFiles& recent)
    : model_(model), main_(main), recent_(recent), queue_(queues.make("nivora.ages")) {
    model_.observe(guard_.wrap([this] { changed(); }));
    daily_ = main_.every(kDay, guard_.wrap([this] { measure(); }));
}

IconAges::~IconAges() {
    if (daily_) main_.cancel(*daily_);
}

void IconAges::changed() {
    std::vector<std::filesystem::path> paths;
    for (const DesktopIcon& icon : model_.icons())
        if (icon.kind == EntryKind::file) paths.push_back(icon.path);
    std::sort(paths.begin(), paths.end());
    if (paths == measured_) return;
    measured_ = std::move(paths);
    measure();
}

void IconAges::measure() {
    if (measured_.empty()) return;
    queue_->post([paths = measured_, &recent = recent_, &main = main_,
                  done = guard_.wrap([this](const auto& ages) { model_.setAges(ages); })] {
        const RecentUse used = recent.read();
        const TimePoint now = main.now();
        std::vector<std::pair<std::filesystem::path, double>> ages;
        ages.reserve(paths.size());
        for (const auto& path : paths) ages.emplace_back(path, ageDays(path, now, used));
        main.post([done, ages = std::move(ages)]() mutable { done(ages); });
    });
}

}  // namespace nivora
