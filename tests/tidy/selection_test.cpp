/*
 * Checks how desktop entries are picked for a tidy, from comparing two names up to the final list
 * of old files. The fixture tests put entries on a TidyDesk, set their ages and then ask an engine
 * from tidyEngine() for its candidates, where an empty skip means the entry may move and a text
 * says why it stays. PackEngine::kind and PackEngine::stale are called without an engine; stale
 * works from the names and ages passed to it. Engine flags are changed between calls on one
 * engine, so candidates() has to follow their current values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "support/tidy_desk.hpp"
#include "tidy/name_order.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;
using test::TidyDesk;

std::vector<std::string> names(const std::vector<PackCandidate>& list) {
    std::vector<std::string> out;
    for (const auto& c : list) out.push_back(c.name);
    return out;
}

// An empty result normally means the entry may move. A name that isn't listed gives the same
// value, so that case also records a failure.
std::optional<std::string> skipOf(const PackEngine& engine, const std::string& name) {
    for (const auto& c : engine.candidates())
        if (c.name == name) return c.skip;
    ADD_FAILURE() << name << " not listed";
    return std::nullopt;
}

TEST(NameOrder, DigitsCompareByValueAndCaseIsIgnored) {
    EXPECT_TRUE(finderLess("Report 2.pdf", "Report 10.pdf"));
    EXPECT_FALSE(finderLess("Report 10.pdf", "Report 2.pdf"));
    EXPECT_TRUE(finderLess("apple", "Banana"));
    EXPECT_TRUE(finderLess("Apple", "banana"));
    // False in both directions makes the two names equivalent in the order, as a sort needs from
    // its comparison.
    EXPECT_FALSE(finderLess("ABC", "abc"));
    EXPECT_FALSE(finderLess("abc", "ABC"));
    // By characters '1' sorts before '9', which would put file10 first; read as numbers, 9 comes
    // before 10.
    EXPECT_TRUE(finderLess("file9", "file10"));
    EXPECT_TRUE(finderLess("x", "x 1"));
    EXPECT_TRUE(equalsIgnoringCase("NIVORA", "nivora"));
    // É and é are two bytes each in UTF-8, so folding ASCII letters alone would not match them.
    EXPECT_TRUE(equalsIgnoringCase("Émile", "émile"));
    EXPECT_FALSE(equalsIgnoringCase("Nivora", "Nivora 2"));
}

TEST(NameOrder, Utf8Validity) {
    EXPECT_TRUE(isValidUtf8("Café ❄️"));
    EXPECT_FALSE(isValidUtf8("bad\xff"));
    // 0xe2 opens a three-byte sequence, and the text ends after two of its bytes.
    EXPECT_FALSE(isValidUtf8("cut\xe2\x9d"));
    // Forms a lenient decoder takes and a JSON writer refuses.
    for (const char* bad : {"bad\xc0\xaf"
                            "dots",
                            "\xe0\x80\xaf", "\xf0\x80\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
                            "\xf8\x88\x80\x80\x80"})
        EXPECT_FALSE(isValidUtf8(bad)) << bad;
    // These sit right at the limits: U+10FFFF is the last code point, U+D7FF the last before the
    // surrogates, and U+0080 the first that needs two bytes. One step further, f4 90 80 80 and ed
    // a0 80 are refused above.
    EXPECT_TRUE(isValidUtf8("\xf4\x8f\xbf\xbf \xed\x9f\xbf \xc2\x80"));
}

class SelectionTest : public ::testing::Test {
  protected:
    TidyDesk desk;
};

TEST_F(SelectionTest, CandidatesComeInTheFileManagersOrderWithoutHiddenEntries) {
    desk.put("Report 10.pdf");
    desk.put("report 2.pdf");
    desk.put(".hidden");
    desk.put("Alpha.txt");
    EXPECT_EQ(names(desk.tidyEngine()->candidates()),
              (std::vector<std::string>{"Alpha.txt", "report 2.pdf", "Report 10.pdf"}));
}

TEST_F(SelectionTest, TheFlatStoreIsLeftOutInAnyCase) {
    desk.putFolder("NIVORA");
    auto engine = desk.tidyEngine();
    EXPECT_TRUE(engine->candidates().empty());
    // With flat off, the same folder is listed as an ordinary one and stays for the reason that
    // folders do.
    engine->flat = false;
    ASSERT_EQ(engine->candidates().size(), 1u);
    EXPECT_EQ(engine->candidates()[0].skip, "a folder");
    EXPECT_EQ(engine->candidates()[0].kind, "Folders");
}

TEST_F(SelectionTest, ReasonsToStay) {
    desk.putFolder("Photos.app");
    desk.put("Editor.desktop");
    desk.put("Tool-x86_64.AppImage");
    desk.putFolder("Projects");
    fs::create_symlink("/etc", desk.desktop() + "/Link");
    desk.age(desk.desktop() + "/Link", std::chrono::hours(24));
    desk.put("Movie.MP4.crdownload");
    desk.put("notes.TMP");
    desk.put("fresh.txt");
    desk.put("settled.txt");
    desk.age(desk.desktop() + "/fresh.txt", std::chrono::seconds(2));
    desk.age(desk.desktop() + "/settled.txt", std::chrono::seconds(6));
    desk.put("future.txt");
    // A negative age puts the change 60 seconds ahead of now. It counts as just changed, not as
    // old.
    desk.age(desk.desktop() + "/future.txt", std::chrono::seconds(-60));
    // This name is pinned and also has an app's suffix; the pin is the reason expected.
    desk.put("Kept.app");

    auto engine = desk.tidyEngine();
    engine->moveShortcuts = false;
    engine->includeFolders = true;
    engine->setPinned({"Kept.app"});
    const std::pair<const char*, std::optional<std::string>> expected[] = {
        {"Photos.app", "an app or package"},
        {"Editor.desktop", "an app or package"},
        {"Tool-x86_64.AppImage", "an app or package"},
        {"Projects", std::nullopt},
        {"Link", "a shortcut"},
        {"Movie.MP4.crdownload", "still downloading"},
        {"notes.TMP", "still downloading"},
        {"fresh.txt", "just changed"},
        {"settled.txt", std::nullopt},
        {"future.txt", "just changed"},
        {"Kept.app", "kept on the desktop"},
    };
    for (const auto& [name, skip] : expected) EXPECT_EQ(skipOf(*engine, name), skip) << name;

    // Both flags flip on the same engine. The link points to a directory, yet it must follow
    // moveShortcuts and not includeFolders.
    engine->includeFolders = false;
    engine->moveShortcuts = true;
    EXPECT_EQ(skipOf(*engine, "Projects"), "a folder");
    EXPECT_EQ(skipOf(*engine, "Link"), std::nullopt) << "a shortcut is not a folder";
}

TEST_F(SelectionTest, CandidateFacts) {
    desk.put("data.csv", "12345");
    desk.putFolder("Stuff");
    auto engine = desk.tidyEngine();
    engine->includeFolders = true;
    auto list = engine->candidates();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "data.csv");
    EXPECT_EQ(list[0].path, desk.desktop() + "/data.csv");
    EXPECT_EQ(list[0].size, 5u);
    EXPECT_EQ(list[0].kind, "Spreadsheets");
    // File times can carry fractions of a second, so they are cut to whole seconds before the
    // comparison. A file put without an age is one day old.
    EXPECT_EQ(std::chrono::floor<std::chrono::seconds>(list[0].modified),
              desk.now - std::chrono::hours(24));
    EXPECT_EQ(list[1].size, 0u);
    EXPECT_EQ(list[1].kind, "Folders");
}

// The start of the name outranks the extension: screenshot.pdf is a screenshot, while paper.pdf is
// a document. Extensions match in any case, and backup.tar.gz goes by its ending.
TEST(PackKind, Categories) {
    const std::pair<const char*, const char*> cases[] = {
        {"Screen Shot 2024-01-02 at 10.00.00.png", "Screenshots"},
        {"screenshot.pdf", "Screenshots"},
        {"Screen Recording 1.mov", "Screenshots"},
        {"photo.JPG", "Images"},
        {"README", "Other"},
        {"Q3.key", "Presentations"},
        {"paper.pdf", "Documents"},
        {"sheet.numbers", "Spreadsheets"},
        {"disk.iso", "Installers"},
        {"backup.tar.gz", "Archives"},
        {"song.flac", "Audio and video"},
        {"a.weird", "Other"},
    };
    for (const auto& [name, kind] : cases) EXPECT_EQ(PackEngine::kind(name), kind) << name;
}

TEST_F(SelectionTest, StaleKeepsOldUnprotectedNamesInOrder) {
    desk.putFolder("Old folder");
    const std::vector<std::string> icons = {"c.txt",      "Mail.app",   "kept.txt",  "nivora",
                                            "Old folder", "a.txt",      "young.txt", "gone.txt",
                                            "nan.txt",    "Run.desktop"};
    // Ages pair with icons by position. c.txt at exactly 30.0 is old enough and young.txt at 29.9
    // is not; a NaN age never qualifies. Mail.app, Run.desktop, the pinned kept.txt and the
    // store's own name stay whatever their age.
    const std::vector<double> ages = {30.0, 90, 90, 90, 90, 45, 29.9, 31, std::nan(""), 40};
    auto stale = [&](bool folders) {
        return PackEngine::stale(icons, ages, 30, {"kept.txt"}, folders, desk.desktop(), "Nivora");
    };
    // The result keeps the order of icons, so c.txt precedes a.txt. Only "Old folder" exists on
    // disk here, so a name without a file, such as gone.txt, is still returned.
    EXPECT_EQ(stale(false), (std::vector<std::string>{"c.txt", "a.txt", "gone.txt"}));
    EXPECT_EQ(stale(true), (std::vector<std::string>{"c.txt", "Old folder", "a.txt", "gone.txt"}));
}

TEST_F(SelectionTest, StaleNeverTakesANameWithoutAnAge) {
    // Three names but two ages: "c" has no partner and is left out, without reading past the end
    // of the ages.
    EXPECT_EQ(PackEngine::stale({"a", "b", "c"}, {40, 40}, 30, {}, true, desk.desktop(), "Nivora"),
              (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace nivora
