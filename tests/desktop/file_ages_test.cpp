/*
 * Measures the age of files in days against a fixed present: the later of change and last opening
 * counts, and a moment in the future counts as 0. The days since snow was cleared, read from
 * stored settings, keep the same lower bound. The files are made in a temporary folder and dated
 * by hand, and dates centuries away check that nothing wraps around.
 */
#include "desktop/file_ages.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/headless/memory_defaults.hpp"
#include "support/file_times.hpp"
#include "support/temp_dir.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;
using std::chrono::hours;
using std::chrono::seconds;

// Handed in as the present, so no result depends on when the tests run.
const TimePoint kNow = TimePoint(seconds(1'800'000'000));
// Takes fractions and negative numbers: 7.5 lies 648000 seconds before kNow, -3 lies three days
// after it.
TimePoint daysAgo(double days) {
    return kNow - std::chrono::duration_cast<TimePoint::duration>(
                      std::chrono::duration<double>(days * 86400));
}

TEST(FileAges, TheLaterOfChangedAndOpenedCounts) {
    struct Case {
        const char* what;
        std::optional<double> changed;  // days ago; nothing: no such file
        std::optional<double> opened;   // days ago; nothing: not in the recent list
        double age;
    } cases[] = {
        {"changed 20, opened 2", 20, 2, 2},
        {"opened 20, changed 2", 2, 20, 2},
        {"changed only", 7.5, std::nullopt, 7.5},
        {"changed in the future", -3, std::nullopt, 0},
        {"opened in the future", 5, -1, 0},
        {"gone, but opened 3 days ago", std::nullopt, 3, 3},
        {"gone and never opened", std::nullopt, std::nullopt, 0},
    };
    test::TempDir temp;
    for (const Case& c : cases) {
        // The description doubles as the file name, so it must not contain a slash.
        const fs::path file = temp / c.what;
        RecentUse recent;
        if (c.changed) {
            temp.write(c.what, "x");
            ASSERT_TRUE(test::setModified(file, daysAgo(*c.changed)));
        }
        // Openings are looked up by the full path, and a file without an entry counts as not
        // opened.
        if (c.opened) recent[file.string()] = daysAgo(*c.opened);
        // The tolerance is under a tenth of a second and covers rounding in the double and in the
        // file's stored time.
        EXPECT_NEAR(ageDays(file, kNow, recent), c.age, 1e-6) << c.what;
    }
}

TEST(FileAges, ALinkIsMeasuredByItself) {
    test::TempDir temp;
    const fs::path link = temp / "shortcut";
    // The target does not exist, so following the link would find no file and give 0; an age of 40
    // can only come from the link's own date.
    fs::create_symlink(temp / "missing target", link);
    ASSERT_TRUE(test::setModified(link, daysAgo(40)));
    EXPECT_NEAR(ageDays(link, kNow, {}), 40, 1e-6);
}

TEST(FileAges, DaysSinceSnowWasCleared) {
    MemoryDefaults defaults;
    // 1e9 days is the answer when no date is stored, and also, as below, when the stored value is
    // not a date.
    EXPECT_EQ(sinceSnowCleared(defaults, kNow), 1e9);
    defaults.set("snowClearedAt", std::chrono::floor<seconds>(kNow - hours(48)));
    EXPECT_DOUBLE_EQ(sinceSnowCleared(defaults, kNow), 2);
    defaults.set("snowClearedAt", std::chrono::floor<seconds>(kNow + hours(5)));
    EXPECT_EQ(sinceSnowCleared(defaults, kNow), 0);
    defaults.set("snowClearedAt", "yesterday");
    EXPECT_EQ(sinceSnowCleared(defaults, kNow), 1e9);
}

// Dates past the clock's range must not wrap around: a file dated 2400 is not centuries old.
TEST(FileAges, DatesBeyondTheClocksRangeDoNotWrap) {
    test::TempDir temp;
    const fs::path file = temp.write("far", "x");
    const struct {
        std::int64_t seconds;  // since 1970
        bool old;
    } cases[] = {{13'569'465'600, false}, {-11'676'096'000, true}};  // 2400 and 1600
    for (const auto& c : cases) {
        // The first entry is the access time, which UTIME_OMIT leaves as it is.
        timespec times[2] = {{0, UTIME_OMIT}, {c.seconds, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
        struct stat st {};
        ::stat(file.c_str(), &st);
        if (st.st_mtim.tv_sec != c.seconds) continue;  // the file system cannot hold it
        const double age = ageDays(file, kNow, {});
        // Where the clock counts nanoseconds in 64 bits it reaches back to about 1677. A date held
        // at that edge is still some 350 years before kNow, so the bound leaves room for it.
        if (c.old)
            EXPECT_GT(age, 365.0 * 100) << c.seconds;
        else
            EXPECT_EQ(age, 0) << c.seconds;
    }
}

TEST(FileAges, AClearingDateBeyondTheClocksRangeDoesNotWrap) {
    MemoryDefaults defaults;
    defaults.set("snowClearedAt", Date(seconds(10'413'792'000)));
    EXPECT_EQ(sinceSnowCleared(defaults, kNow), 0);
    defaults.set("snowClearedAt", Date(seconds(-11'676'096'000)));
    EXPECT_GT(sinceSnowCleared(defaults, kNow), 365.0 * 300);
}

TEST(FileAges, DaysText) {
    // Days are cut, not rounded: 1.9 is "1 day" and 59.99 is "59 days". NaN compares false with
    // everything, so a plain test for less than 1 would miss it.
    struct Case {
        double days;
        const char* text;
    } cases[] = {
        {0, "less than a day"},
        {0.5, "less than a day"},
        {0.999, "less than a day"},
        {1, "1 day"},
        {1.9, "1 day"},
        {2, "2 days"},
        {59.99, "59 days"},
        {1e9, "1000000000 days"},
        {-4, "less than a day"},
        {NAN, "less than a day"},
    };
    for (const Case& c : cases) EXPECT_EQ(daysText(c.days), c.text) << c.days;
}

}  // namespace
}  // namespace nivora
