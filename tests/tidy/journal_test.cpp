/*
 * Checks how the record of tidied files and the list of pinned names survive being written, read,
 * damaged and read again. Some tests feed text straight to the decoder; the others write a journal
 * into a temporary support folder and then build an engine, which loads and repairs it during
 * construction. The order matters there: the journal has to be in place before the engine is made.
 * Building a second engine on the same desk stands for a restart.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "base/atomic_file.hpp"
#include "base/value_json.hpp"
#include "support/tidy_desk.hpp"
#include "tidy/journal_format.hpp"
#include "tidy/name_order.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;
using test::readAll;
using test::TidyDesk;

class JournalTest : public ::testing::Test {
  protected:
    void writeJournal(const std::string& text) {
        fs::create_directories(desk.support());
        std::ofstream(desk.support() + "/packaway_journal.json") << text;
    }
    std::string journalText() const { return readAll(desk.support() + "/packaway_journal.json"); }
    // The paths are pasted in without JSON escaping, so they must hold no quotes or backslashes.
    std::string item(const std::string& from, const std::string& to, bool restored) {
        return R"({"name":"a.txt","from":")" + from + R"(","to":")" + to +
               R"(","kind":"Documents","restored":)" + (restored ? "true" : "false") + "}";
    }
    std::string journalOf(const std::string& items) {
        return R"([{"id":"2024-12-01 10.15.00","date":"2024-12-01T09:15:00Z","items":[)" + items +
               "]}]";
    }
    TidyDesk desk;
};

// The journal says the file is in the store, yet it lies at its origin and the store has none, so
// the entry is dropped. Its record is then empty and goes too, and the file is rewritten as an
// empty list, which is not the same as one that fails to decode.
TEST_F(JournalTest, RepairDropsEntriesFoundBackAtTheirOriginAndSaves) {
    const std::string from = desk.put("a.txt");
    writeJournal(journalOf(item(from, desk.store() + "/a.txt", false)));
    auto engine = desk.tidyEngine();
    EXPECT_TRUE(engine->records.empty());
    EXPECT_EQ(decodeJournal(journalText()), std::vector<PackRecord>{});
}

// An entry marked restored is expected at its origin, so finding it there is no reason to drop it.
// The other file is in neither place, which proves nothing about where it went, so its entry stays
// as well.
TEST_F(JournalTest, RepairKeepsRestoredAndVanishedEntries) {
    const std::string from = desk.put("a.txt");
    const std::string items = item(from, desk.store() + "/a.txt", true) + "," +
                              item(desk.desktop() + "/gone", desk.store() + "/gone", false);
    writeJournal(journalOf(items));
    const std::string before = journalText();
    auto engine = desk.tidyEngine();
    ASSERT_EQ(engine->records.size(), 1u);
    EXPECT_EQ(engine->records[0].items.size(), 2u);
    // The text was written by hand in compact form while the engine saves with indentation, so any
    // save at all would show here.
    EXPECT_EQ(journalText(), before);
}

TEST_F(JournalTest, EmptyRecordsAreDroppedWithoutRewritingTheFile) {
    const std::string text = R"([{"id":"x","date":"2024-12-01T09:15:00Z","items":[]}])";
    writeJournal(text);
    auto engine = desk.tidyEngine();
    EXPECT_TRUE(engine->records.empty());
    EXPECT_EQ(journalText(), text);
}

// The first text lacks "restored", the second has a date that cannot be read, and the third is an
// object where a list is expected. One bad entry is enough to refuse the whole text, rather than
// load a part of it.
TEST(JournalFormat, AMissingMemberRejectsTheWholeJournal) {
    const std::string text =
        R"([{"id":"x","date":"2024-12-01T09:15:00Z","items":[{"name":"a","from":"/a","to":"/b","kind":"Other"}]}])";
    EXPECT_FALSE(decodeJournal(text));
    EXPECT_FALSE(decodeJournal(R"([{"id":"x","date":"yesterday","items":[]}])"));
    EXPECT_FALSE(decodeJournal(R"({"id":"x"})"));
}

// A file name is bytes. Ones that are not UTF-8 (Latin-1, an overlong "/", a lone surrogate, a
// cut sequence) keep their exact bytes through the journal; UTF-8 ones are written as they are.
TEST(JournalFormat, NamesThatAreNotUtf8KeepTheirBytes) {
    // The second name is split in two literals because the "d" that follows is a hex digit and
    // would be taken into the escape. The last name is valid UTF-8, for comparison.
    const std::string names[] = {"caf\xe9.txt",
                                 "bad\xc0\xaf"
                                 "dots.txt",
                                 "half\xed\xa0\x80.txt", "cut\xe2\x9d", "Caf\u00e9 \u2744.txt"};
    for (const std::string& name : names) {
        PackItem item{.name = name,
                      .from = "/desk/" + name,
                      .to = "/store/" + name,
                      .kind = "Documents",
                      .restored = false,
                      .pending = true};
        const std::vector<PackRecord> records{{"x", *parseIsoDate("2024-12-01T09:15:00Z"), {item}}};
        const std::string text = encodeJournal(records);
        EXPECT_EQ(decodeJournal(text), records) << text;
        EXPECT_TRUE(nlohmann::json::accept(text)) << text;
        // The extra member with the bytes appears exactly when the name is not valid UTF-8.
        EXPECT_EQ(text.find("Bytes") == std::string::npos, isValidUtf8(name)) << text;
    }
}

// The text beside the bytes is for people; bytes that are not base 64 reject the journal.
TEST(JournalFormat, BytesBesideANameMustBeBase64) {
    const auto journal = [](const std::string& bytes) {
        return R"([{"id":"x","date":"2024-12-01T09:15:00Z","items":[{"name":"caf\ufffd.txt",)"
               R"("nameBytes":")" +
               bytes + R"(","from":"/a","to":"/b","kind":"Other","restored":false}]}])";
    };
    auto read = decodeJournal(journal("Y2Fm6S50eHQ="));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->at(0).items.at(0).name, "caf\xe9.txt");
    // One lacks its padding, one has a character outside the alphabet, and one differs from the
    // accepted text only in its last letter, which sets a bit that belongs to no byte.
    for (const char* bad : {"Y2Fm6S50eHQ", "Y2Fm6S50eH!=", "Y2Fm6S50eHR="})
        EXPECT_FALSE(decodeJournal(journal(bad))) << bad;
}

TEST(JournalFormat, DatesReadInTheInternetForm) {
    // 10:15 at one hour ahead of UTC is 09:15 UTC, the same moment. A space in place of the T with
    // no zone, or a thirteenth month, is refused.
    EXPECT_EQ(parseIsoDate("2024-12-01T09:15:00Z"), parseIsoDate("2024-12-01T10:15:00+01:00"));
    EXPECT_EQ(isoDate(*parseIsoDate("2024-12-01T09:15:00Z")), "2024-12-01T09:15:00Z");
    EXPECT_FALSE(parseIsoDate("2024-12-01 09:15:00"));
    EXPECT_FALSE(parseIsoDate("2024-13-01T09:15:00Z"));
}

TEST_F(JournalTest, RecordsSurviveARestart) {
    desk.put("b.pdf");
    desk.put("a.png");
    desk.put("c.txt");
    // This engine is gone at the end of the statement, so the ones below can know the record only
    // from the disk.
    PackResult result = desk.tidyEngine()->pack({"c.txt", "a.png", "b.pdf"});
    ASSERT_EQ(result.packed, 3);
    auto first = desk.tidyEngine();
    // Loading twice also shows that the first load left the journal as it was.
    auto second = desk.tidyEngine();
    ASSERT_EQ(second->records.size(), 1u);
    EXPECT_EQ(second->records, first->records);
    EXPECT_EQ(second->records[0].id, result.recordID);
    // The journal keeps whole seconds, so the clock is rounded down before comparing. The items
    // follow name order, not the order in which they were asked for.
    EXPECT_EQ(second->records[0].date, std::chrono::floor<std::chrono::seconds>(desk.now));
    EXPECT_EQ(second->records[0].items[0].name, "a.png");
    EXPECT_EQ(second->records[0].items[2].name, "c.txt");
    EXPECT_NE(journalText().find("\n  {\n"), std::string::npos) << "pretty-printed";
}

// An unreadable journal may list files still in the store: it is kept beside the new one.
TEST_F(JournalTest, AnUnreadableJournalIsMovedAsideBeforeTheNextSave) {
    writeJournal("[{\"id\": truncated");
    desk.put("a.txt");
    auto engine = desk.tidyEngine();
    EXPECT_TRUE(engine->records.empty());
    EXPECT_EQ(journalText(), "[{\"id\": truncated") << "construction alone replaces nothing";
    // Only a save moves the damaged text to the .corrupt name; the new journal then starts with
    // just this tidy.
    ASSERT_EQ(engine->pack({"a.txt"}).packed, 1);
    EXPECT_EQ(readAll(desk.support() + "/packaway_journal.json.corrupt"), "[{\"id\": truncated");
    EXPECT_EQ(decodeJournal(journalText())->size(), 1u);
}

TEST_F(JournalTest, PinsAreWrittenSortedAndCompact) {
    auto engine = desk.tidyEngine();
    engine->setPinned({"b", "a", "a"});
    EXPECT_EQ(readAll(engine->pinsPath()), R"(["a","b"])");
    EXPECT_EQ(engine->pinned(), (std::set<std::string>{"a", "b"}));
}

TEST_F(JournalTest, PinnedNamesThatAreNotUtf8KeepTheirBytes) {
    auto engine = desk.tidyEngine();
    const std::set<std::string> names = {"caf\xe9.txt",
                                         "bad\xc0\xaf"
                                         "dots.txt",
                                         "plain.txt"};
    engine->setPinned(names);
    EXPECT_EQ(engine->pinned(), names);
    EXPECT_TRUE(nlohmann::json::accept(readAll(engine->pinsPath())));
    desk.put("caf\xe9.txt");
    // The pin must match the bytes found on the disk, not only read back equal.
    EXPECT_EQ(engine->pack({"caf\xe9.txt"}).packed, 0) << "kept out";
}

TEST_F(JournalTest, PinsThatAreNotAListReadAsEmpty) {
    auto engine = desk.tidyEngine();
    // An object, a list of numbers, plain text, an empty file and bytes that are not base 64 each
    // count as no pins, and so does a file that is not there.
    for (const char* text : {R"({"a":1})", "[1,2]", "not json", "", R"([{"bytes":"!"}])"}) {
        std::ofstream(engine->pinsPath()) << text;
        EXPECT_TRUE(engine->pinned().empty()) << text;
    }
    fs::remove(engine->pinsPath());
    EXPECT_TRUE(engine->pinned().empty());
}

// Both engines exist before the pin is set, so the second would miss it if it kept a copy from its
// construction.
TEST_F(JournalTest, PinsAreReadAnewEveryTime) {
    auto holder = desk.tidyEngine();
    auto other = desk.tidyEngine();
    holder->setPinned({"x"});
    EXPECT_EQ(other->pinned(), std::set<std::string>{"x"});
}

}  // namespace
}  // namespace nivora
