#include "desktop/file_ages.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace nivora {
namespace {

constexpr double kSecondsPerDay = 86400;

double secondsBetween(TimePoint from, TimePoint to) {
    return std::chrono::duration<double>(to - from).count();
}

// The entry's own modification date: a symbolic link is measured, not what it points to.
std::optional<TimePoint> modificationDate(const std::filesystem::path& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return TimePoint(std::chrono::duration_cast<TimePoint::duration>(
        std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
}

}  // namespace

double ageDays(const std::filesystem::path& path, TimePoint now, const RecentUse& recent) {
    std::optional<TimePoint> date = modificationDate(path);
    if (auto used = recent.find(path.string()); used != recent.end())
        if (!date || used->second > *date) date = used->second;
    if (!date) return 0;
    double days = secondsBetween(*date, now) / kSecondsPerDay;
    return days > 0 ? days : 0;  // also 0 for a NaN
}

double sinceSnowCleared(const UserDefaults& defaults, TimePoint now) {
    auto stored = defaults.get("snowClearedAt");
    const Date* cleared = stored ? stored->as<Date>() : nullptr;
    if (!cleared) return 1e9;
    return std::max(0.0, secondsBetween(*cleared, now) / kSecondsPerDay);
}

std::string daysText(double days) {
    if (!(days >= 1)) return "less than a day";
    const long long whole = static_cast<long long>(std::min(days, 1e15));
    return whole == 1 ? "1 day" : std::to_string(whole) + " days";
}

}  // namespace nivora
