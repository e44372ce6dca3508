#include "desktop/icon_ages.hpp"

#include "desktop/file_ages.hpp"

namespace nivora {
namespace {

constexpr double kDay = 86400;

}  // namespace

IconAges::IconAges(IconModel& model, MainLoop& main, QueueFactory& queues, RecentFiles& recent)
    : model_(model), main_(main), recent_(recent), queue_(queues.make("nivora.ages")) {
    model_.observe(guard_.wrap([this] { changed(); }));
    daily_ = main_.every(kDay, guard_.wrap([this] { measureAll(); }));
}

IconAges::~IconAges() {
    if (daily_) main_.cancel(*daily_);
}

// Only entries with no age yet, and not already on their way: the model keeps the ages it knows,
// and a change among ten thousand entries must not copy and sort every path. The trash is no
// file and has no age.
void IconAges::changed() {
    std::vector<std::filesystem::path> unknown;
    for (const DesktopIcon& icon : model_.icons())
        if (icon.kind == EntryKind::file && !icon.age && !asked_.count(icon.path.native()))
            unknown.push_back(icon.path);
    measure(std::move(unknown));
}

void IconAges::measureAll() {
    std::vector<std::filesystem::path> paths;
    paths.reserve(model_.icons().size());
    for (const DesktopIcon& icon : model_.icons())
        if (icon.kind == EntryKind::file) paths.push_back(icon.path);
    measure(std::move(paths));
}

void IconAges::measure(std::vector<std::filesystem::path> paths) {
    if (paths.empty()) return;
    for (const auto& path : paths) asked_.insert(path.native());
    auto done =
        guard_.wrap([this](const std::vector<std::pair<std::filesystem::path, double>>& ages) {
            for (const auto& [path, days] : ages) asked_.erase(path.native());
            model_.setAges(ages);
        });
    queue_->post(
        [paths = std::move(paths), &recent = recent_, &main = main_, done = std::move(done)] {
            const RecentUse used = recent.read();
            const TimePoint now = main.now();
            std::vector<std::pair<std::filesystem::path, double>> ages;
            ages.reserve(paths.size());
            for (const auto& path : paths) ages.emplace_back(path, ageDays(path, now, used));
            main.post([done, ages = std::move(ages)]() mutable { done(ages); });
        });
}

}  // namespace nivora
