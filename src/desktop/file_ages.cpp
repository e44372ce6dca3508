/*
 * Works out ages in days from file dates, recorded use and a stored date, and puts them into
 * words. File dates pass through clockTime first, which keeps them within the clock's range, and
 * differences are then taken in floating-point seconds.
 */
#include "desktop/file_ages.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/translation.hpp"

namespace nivora {
namespace {

constexpr double kSecondsPerDay = 86400;

// In floating point: the difference of two far-apart dates overflows the clock's integers.
template <class Duration>
double secondsBetween(std::chrono::sys_time<Duration> from, TimePoint to) {
    using Seconds = std::chrono::duration<double>;
    return Seconds(to.time_since_epoch()).count() - Seconds(from.time_since_epoch()).count();
}

// The entry's own modification date: a symbolic link is measured, not what it points to.
std::optional<TimePoint> modificationDate(const std::filesystem::path& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return std::nullopt;
    return clockTime(st.st_mtim);
}

}  // namespace

// The limits lie a whole second inside the clock's range, so adding the nanoseconds to an accepted
// date cannot overflow. The comparison is made in seconds, before anything is converted to the
// clock's finer unit. A date beyond a limit becomes that limit and loses its nanoseconds.
TimePoint clockTime(const timespec& date) {
    using std::chrono::seconds;
    constexpr auto first =
        std::chrono::floor<seconds>(TimePoint::min().time_since_epoch()) + seconds(1);
    constexpr auto last =
        std::chrono::floor<seconds>(TimePoint::max().time_since_epoch()) - seconds(1);
    const seconds whole{date.tv_sec};
    if (whole < first) return TimePoint(first);
    if (whole > last) return TimePoint(last);
    return TimePoint(whole + std::chrono::nanoseconds(date.tv_nsec));
}

double ageDays(const std::filesystem::path& path, TimePoint now, const RecentUse& recent) {
    std::optional<TimePoint> date = modificationDate(path);
    // The later date wins: changed 10 days ago and opened 3 days ago gives 3. Recorded use also
    // counts when the file itself cannot be measured.
    if (auto used = recent.find(path.string()); used != recent.end())
        if (!date || used->second > *date) date = used->second;
    if (!date) return 0;
    double days = secondsBetween(*date, now) / kSecondsPerDay;
    return days > 0 ? days : 0;  // also 0 for a NaN
}

double sinceSnowCleared(const SettingsStore& defaults, TimePoint now) {
    auto stored = defaults.get("snowClearedAt");
    // A stored value of another type is treated like a missing one.
    const Date* cleared = stored ? stored->as<Date>() : nullptr;
    if (!cleared) return 1e9;
    return std::max(0.0, secondsBetween(*cleared, now) / kSecondsPerDay);
}

std::string daysText(double days) {
    // Written as a negation so that a NaN also ends here.
    if (!(days >= 1)) return _("less than a day");
    // Capped before the cast, because converting a double beyond the integer's range is undefined.
    // Fractions are cut off: 2.9 gives "2 days".
    const long long whole = static_cast<long long>(std::min(days, 1e15));
    return counted("%d day", "%d days", whole);
}

}  // namespace nivora
