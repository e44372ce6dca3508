#include "base/translation.hpp"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/log_records.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

const fs::path kBuiltCatalogues = fs::path(NIVORA_BINARY_DIR) / "locale";

// Each case starts from the session it names and leaves the C locale behind.
class Translation : public ::testing::Test {
  protected:
    // As a process starts: in the C locale, then the session's taken.
    void session(const char* locale, const char* language, const fs::path& folder) {
        std::setlocale(LC_ALL, "C");
        setenv("LC_ALL", locale, 1);
        if (*language)
            setenv("LANGUAGE", language, 1);
        else
            unsetenv("LANGUAGE");
        startTranslation(folder);
    }
    void TearDown() override { session("C", "", kBuiltCatalogues); }

    fs::path scratch = fs::path(::testing::TempDir()) /
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_F(Translation, PluralsAndSizesFollowTheSession) {
    const struct {
        const char* locale;
        const char* language;
        long long count;
        const char* days;
        std::uint64_t bytes;
        const char* size;
        const char* tag;  // the language the texts are in, for the pages' documents
    } cases[] = {
        {"C.UTF-8", "", 1, "1 day", 3'200'000, "3.2\u00a0MB", "en"},
        {"C.UTF-8", "", 5, "5 days", 999, "999 bytes", "en"},
        // LANGUAGE chooses the catalogue; the locale, still C, writes the numbers.
        {"C.UTF-8", "de", 1, "1 Tag", 3'200'000, "3.2\u00a0MB", "de"},
        {"de_DE.UTF-8", "", 5, "5 Tage", 3'200'000, "3,2\u00a0MB", "de"},
        {"de_DE.UTF-8", "", 0, "0 Tage", 1'500, "1,5\u00a0kB", "de"},
        // French counts zero as one. (GLib decides once per process whether its own unit names
        // are translated, "Mo" for "MB": seen only in a process that starts in French.)
        {"fr_FR.UTF-8", "", 0, "0 jour", 0, nullptr, "fr"},
        {"fr_FR.UTF-8", "", 2, "2 jours", 0, nullptr, "fr"},
        {"es_ES.UTF-8", "", 1, "1 día", 3'200'000, "3,2\u00a0MB", "es"},
        {"es_ES.UTF-8", "", 12, "12 días", 3'200'000, "3,2\u00a0MB", "es"},
        // The first language with a catalogue wins.
        {"C.UTF-8", "pt:es:de", 3, "3 días", 999, "999 bytes", "es"},
        // A locale that is not installed leaves the C locale: English.
        {"xx_YY.UTF-8", "de", 5, "5 days", 3'200'000, "3.2\u00a0MB", "en"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " / " + c.language);
        session(c.locale, c.language, kBuiltCatalogues);
        EXPECT_EQ(counted("%d day", "%d days", c.count), c.days);
        EXPECT_EQ(textLanguage(), c.tag);
        if (c.size) {
            EXPECT_EQ(sizeText(c.bytes), c.size);
        }
        // The settings file and the pages' calls keep their decimal point.
        char number[16];
        std::snprintf(number, sizeof number, "%.1f", 2.5);
        EXPECT_STREQ(number, "2.5");
    }
}

TEST_F(Translation, TextsInTheCatalogueAndTheEnglishBesideThem) {
    session("de_DE.UTF-8", "", kBuiltCatalogues);
    EXPECT_STREQ(_("Quit"), "Beenden");
    EXPECT_EQ(printed(_("Uncover “%s”"), "Notes.txt"), "„Notes.txt“ freilegen");
    // Not in any catalogue: the English as written.
    EXPECT_STREQ(_("Snow on the moon"), "Snow on the moon");
    EXPECT_STREQ(_(""), "");
}

TEST_F(Translation, ABrokenCatalogueShowsEnglishAndSaysSoOnce) {
    const fs::path folder = scratch / "locale";
    fs::create_directories(folder / "de" / "LC_MESSAGES");
    std::ofstream(folder / "de" / "LC_MESSAGES" / "nivora.mo") << "not a catalogue at all";
    session("de_DE.UTF-8", "", folder);
    test::LogRecords records;
    logUnreadableCatalogue(folder);
    EXPECT_STREQ(_("Quit"), "Quit");
    EXPECT_EQ(counted("%d day", "%d days", 5), "5 days");
    EXPECT_EQ(records.count(LogLevel::warning, "translation"), 1);
    EXPECT_TRUE(records.carries(LogLevel::warning, "nivora.mo"));
}

TEST_F(Translation, NothingToSayWithoutACatalogueOrWithAGoodOne) {
    const struct {
        const char* locale;
        fs::path folder;
    } cases[] = {
        {"de_DE.UTF-8", kBuiltCatalogues},
        {"de_DE.UTF-8", "/nonexistent/locale"},
        {"C", kBuiltCatalogues},
    };
    for (const auto& c : cases) {
        session(c.locale, "", c.folder);
        test::LogRecords records;
        logUnreadableCatalogue(c.folder);
        EXPECT_EQ(records.all().size(), 0u) << c.locale << " " << c.folder;
    }
}

}  // namespace
}  // namespace nivora
