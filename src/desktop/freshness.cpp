/*
 * Turns the ages held by the icon model into menu texts. ageSeenText returns a single line, and
 * its checks run from the unreadable folder through the empty desktop to the missing age, the
 * first match winning. freshnessMenu collects the old files once and derives the percentage, the
 * count, the list and the remainder from that one sorted result.
 */
#include "desktop/freshness.hpp"

#include <algorithm>

#include "base/translation.hpp"
#include "desktop/file_ages.hpp"
#include "settings/settings.hpp"

namespace nivora {
namespace {

constexpr std::size_t kListed = 12;
// With fewer icons than this the percentage stays at 100, however old the files are.
constexpr std::size_t kFewNames = 9;

struct OldFile {
    std::string name;
    double age;
};

std::vector<OldFile> oldFiles(const std::vector<DesktopIcon>& icons) {
    std::vector<OldFile> old;
    // An empty age compares as less than any number, so icons without a known age are skipped and
    // the dereference has a value. An age of exactly staleDays is not yet old.
    for (const DesktopIcon& icon : icons)
        if (icon.age > staleDays && !icon.name.empty()) old.push_back({icon.name, *icon.age});
    // Stable, so files of equal age keep the order of the icons.
    std::stable_sort(old.begin(), old.end(),
                     [](const OldFile& a, const OldFile& b) { return a.age > b.age; });
    return old;
}

// Cuts off rather than rounds, so 79.9 shows as 79 and the number never contradicts the wording
// chosen at 80.
std::string wholeNumber(double v) {
    return std::to_string(static_cast<long long>(v));
}

}  // namespace

std::string ageSeenText(const IconModel& icons, std::optional<double> oldest,
                        const Dict& settings) {
    if (icons.folder() == DesktopFolder::unreadable)
        return _("File dates: not available (the Desktop folder can't be read)");
    if (icons.icons().empty()) return _("File dates: waiting for the desktop icons…");
    if (!oldest) return _("No files on your desktop that can get snow");
    // Without a numeric setting the text assumes 14 days.
    const double start = numberSetting(settings, "ageStart").value_or(14);
    // TRANSLATORS: both are ages, "12 days" or "less than a day".
    return printed(_("Your oldest file: %s. Snow starts after %s."), daysText(*oldest).c_str(),
                   daysText(start).c_str());
}

FreshnessMenu freshnessMenu(const std::vector<DesktopIcon>& icons) {
    const std::vector<OldFile> old = oldFiles(icons);
    const std::size_t n = icons.size();

    double percent = 100;
    // The share of old files weighs 120 points: 5 old among 20 icons gives 100 - 0.25 * 120 = 70,
    // "a bit dry". Above five sixths the result would be negative, hence the clamp.
    if (n >= kFewNames)
        percent = std::clamp(100 - double(old.size()) / double(n) * 120, 0.0, 100.0);
    const std::string shown = wholeNumber(percent);

    FreshnessMenu menu;
    if (percent >= 80)
        // TRANSLATORS: %s is a whole number of percent, followed by the percent sign.
        menu.healthTitle = printed(_("File freshness: thriving (%s%%)"), shown.c_str());
    else if (percent >= 55)
        // TRANSLATORS: %s is a whole number of percent, followed by the percent sign.
        menu.healthTitle = printed(_("File freshness: a bit dry (%s%%)"), shown.c_str());
    else
        // TRANSLATORS: %s is a whole number of percent, followed by the percent sign.
        menu.healthTitle = printed(_("File freshness: thirsty (%s%%)"), shown.c_str());
    const auto count = static_cast<long long>(old.size());
    menu.waterTitle =
        old.empty() ? _("No old files") : counted("Old files (%d)", "Old files (%d)", count);
    // The title joins name and age for display; the bare name goes along as the value. With 13 old
    // files, 12 are listed and the line below says 1 more.
    for (std::size_t i = 0; i < old.size() && i < kListed; ++i)
        menu.oldFiles.push_back({old[i].name + "  ·  " + daysText(old[i].age), old[i].name});
    if (old.size() > kListed)
        menu.more =
            counted("and %d more…", "and %d more…", count - static_cast<long long>(kListed));
    return menu;
}

}  // namespace nivora
