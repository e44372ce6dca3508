/*
 * Checks the texts that describe how old the desktop's files are. Reports with chosen ages go
 * through freshnessMenu, which gives a health title, a title for the old files, up to twelve rows
 * and a line for the rest. The last test gives ageSeenText an icon model, an oldest age and
 * settings, and compares its one sentence.
 */
#include "desktop/freshness.hpp"

#include <gtest/gtest.h>

#include "support/desktop_icons.hpp"
#include "support/session_language.hpp"

namespace nivora {
namespace {

// n names, the first `old` of them 61 days old, the rest 3 days.
std::vector<DesktopIcon> reportWith(int n, int old) {
    std::vector<DesktopIcon> r;
    for (int i = 0; i < n; ++i)
        r.push_back(test::iconAt("file" + std::to_string(i), {double(i), 0}, i < old ? 61 : 3));
    return r;
}

TEST(Freshness, HealthFollowsTheShareOfOldFiles) {
    struct Case {
        int names, old;
        const char* title;
    } cases[] = {
        {10, 0, "File freshness: thriving (100%)"}, {10, 1, "File freshness: thriving (88%)"},
        {10, 3, "File freshness: a bit dry (64%)"}, {10, 5, "File freshness: thirsty (40%)"},
        {10, 9, "File freshness: thirsty (0%)"},    {8, 8, "File freshness: thriving (100%)"},
        {0, 0, "File freshness: thriving (100%)"},
    };
    // Each tenth of the files that is old costs 12 points, down to zero: 3 of 10 gives 64, and 9
    // of 10 gives 0 rather than -8. The report of eight files reads 100% although all are old, and
    // so does the empty one.
    for (const Case& c : cases)
        EXPECT_EQ(freshnessMenu(reportWith(c.names, c.old)).healthTitle, c.title)
            << c.names << " names, " << c.old << " old";
}

TEST(Freshness, OldFilesListTwelveOldestFirst) {
    auto r = reportWith(13, 13);
    // file12 leads with 400 days, then file3, whose 90.9 days are cut to 90. The other eleven tie
    // at 61 days, and ten of them fit, from file0 to file10 without file3. That leaves file11 for
    // the "1 more" line.
    r[12].age = 400;
    r[3].age = 90.9;
    FreshnessMenu menu = freshnessMenu(r);
    EXPECT_EQ(menu.waterTitle, "Old files (13)");
    ASSERT_EQ(menu.oldFiles.size(), 12u);
    EXPECT_EQ(menu.oldFiles[0].title, "file12  ·  400 days");
    EXPECT_EQ(menu.oldFiles[0].name, "file12");
    EXPECT_EQ(menu.oldFiles[1].title, "file3  ·  90 days");
    // Equal ages keep the report's order.
    EXPECT_EQ(menu.oldFiles[2].name, "file0");
    EXPECT_EQ(menu.oldFiles[11].name, "file10");
    EXPECT_EQ(menu.more, "and 1 more…");
}

// The menu's rows in the user's language, with the forms for their numbers.
TEST(Freshness, TheRowsInTheUsersLanguage) {
    const struct {
        const char* language;
        int names, old;
        const char *health, *water, *first, *more;
    } cases[] = {
        {"de", 14, 13, "Frische der Dateien: durstig (0 %)", "Alte Dateien (13)",
         "file0  ·  61 Tage", "und 1 weitere …"},
        {"fr", 10, 3, "Fraîcheur des fichiers : un peu sèche (64 %)", "Fichiers anciens (3)",
         "file0  ·  61 jours", nullptr},
        {"es", 10, 1, "Frescura de los archivos: floreciente (88 %)", "Archivos antiguos (1)",
         "file0  ·  61 días", nullptr},
    };
    for (const auto& c : cases) {
        // The language has to be set before freshnessMenu runs, since the titles come back as
        // finished text.
        test::SessionLanguage session(c.language);
        const FreshnessMenu menu = freshnessMenu(reportWith(c.names, c.old));
        EXPECT_EQ(menu.healthTitle, c.health);
        EXPECT_EQ(menu.waterTitle, c.water);
        ASSERT_FALSE(menu.oldFiles.empty());
        EXPECT_EQ(menu.oldFiles[0].title, c.first);
        EXPECT_EQ(menu.more, c.more ? std::optional<std::string>(c.more) : std::nullopt);
    }
}

TEST(Freshness, OnlyNamedFilesBeyondSixtyDaysAreOld) {
    auto r = reportWith(4, 4);
    // Exactly 60 days is not yet old, file1 has lost its name and file3 has no age, so only file2
    // remains.
    r[0].age = 60;
    r[1].name = "";
    r[3].age.reset();  // not measured yet
    FreshnessMenu menu = freshnessMenu(r);
    ASSERT_EQ(menu.oldFiles.size(), 1u);
    EXPECT_EQ(menu.oldFiles[0].name, "file2");
    EXPECT_EQ(menu.more, std::nullopt);
    EXPECT_EQ(freshnessMenu(reportWith(5, 0)).waterTitle, "No old files");
}

TEST(Freshness, AgeSeenText) {
    IconModel none, some, unreadable;
    some.publish(reportWith(3, 1), 64);
    unreadable.publish(reportWith(3, 1), 64);
    unreadable.setFolder(DesktopFolder::unreadable);
    const Dict noSettings;
    const Dict startsAtOne{{"ageStart", 1.0}};
    const Dict startIsText{{"ageStart", "soon"}};
    struct Case {
        // The cases hold references, so the models and settings are named locals that outlive the
        // table.
        const IconModel& icons;
        std::optional<double> oldest;
        const Dict& settings;
        const char* text;
    } cases[] = {
        {unreadable, 20, noSettings,
         "File dates: not available (the Desktop folder can't be read)"},
        {none, std::nullopt, noSettings, "File dates: waiting for the desktop icons…"},
        {some, std::nullopt, noSettings, "No files on your desktop that can get snow"},
        {some, 20.5, noSettings, "Your oldest file: 20 days. Snow starts after 14 days."},
        {some, 0.2, startsAtOne, "Your oldest file: less than a day. Snow starts after 1 day."},
        {some, 3, startIsText, "Your oldest file: 3 days. Snow starts after 14 days."},
    };
    // An unreadable folder wins over a known age. Ages are cut to whole days, 20.5 to 20, and a
    // start setting that is not a number gives the usual 14 days.
    for (const Case& c : cases) EXPECT_EQ(ageSeenText(c.icons, c.oldest, c.settings), c.text);
}

}  // namespace
}  // namespace nivora
