#pragma once
// How old a desktop entry is: days since it was last changed or opened, whichever is later.
#include <time.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/recent_files.hpp"
#include "platform/settings_store.hpp"

namespace nivora {

using TimePoint = std::chrono::system_clock::time_point;

// A file system's date on the clock, held to the clock's range (about 1677 to 2262) rather than
// wrapping around.
TimePoint clockTime(const timespec& date);

// 0 when neither date is known, and for dates in the future.
double ageDays(const std::filesystem::path& path, TimePoint now, const RecentUse& recent);

// Days since "Clear all snow now" (stored under "snowClearedAt"), at least 0; 1e9 when never.
double sinceSnowCleared(const SettingsStore& defaults, TimePoint now);

// "less than a day", "1 day", "2 days".
std::string daysText(double days);

}  // namespace nivora
