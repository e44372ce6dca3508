/*
 * Exercises tidying on real files: entries move from a temporary desktop to a store, a journal
 * records each move, and undo or restore brings them back. The engine journals its plan before it
 * moves anything, so most checks compare three things: the files on disk, the records in memory
 * and the journal text. The lower layer, a move that refuses to replace, is tested by itself, also
 * between file systems. Later tests make writes fail with full or read-only disks and kill a
 * process in the middle of a move. Those skip themselves where the machine cannot provide the
 * needed file system.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "base/safe_move.hpp"
#include "support/log_records.hpp"
#include "support/small_disk.hpp"
#include "support/tidy_desk.hpp"
#include "support/tricky_names.hpp"
#include "tidy/journal_format.hpp"
#include "tidy/name_order.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;
using test::readAll;
using test::TidyDesk;

class PackTest : public ::testing::Test {
  protected:
    std::string onDesktop(const std::string& name) const { return desk.desktop() + "/" + name; }
    std::string inStore(const std::string& name) const { return desk.store() + "/" + name; }
    TidyDesk desk;
};

// A folder without includeFolders, a .part file and a name that is not there are passed over, not
// reported as failures. With no entry left to move, neither the journal nor the store is created.
TEST_F(PackTest, NothingChosenWritesNothing) {
    desk.putFolder("Folder");
    desk.put("x.part");
    auto engine = desk.tidyEngine();
    PackResult result = engine->pack({"Folder", "x.part", "absent.txt"});
    EXPECT_EQ(result.packed, 0);
    EXPECT_TRUE(result.failed.empty());
    EXPECT_EQ(result.recordID, "");
    EXPECT_FALSE(fs::exists(engine->journalPath()));
    EXPECT_FALSE(fs::exists(desk.store()));
}

TEST_F(PackTest, MovesChosenEntriesAndJournalsThem) {
    desk.put("b.txt", "bee");
    desk.put("a.txt", "ay");
    desk.put("stay.txt");
    auto engine = desk.tidyEngine();
    PackResult result = engine->pack({"b.txt", "a.txt"});
    EXPECT_EQ(result.packed, 2);
    EXPECT_TRUE(result.failed.empty());
    EXPECT_EQ(readAll(inStore("a.txt")), "ay");
    EXPECT_EQ(readAll(inStore("b.txt")), "bee");
    EXPECT_FALSE(fs::exists(onDesktop("a.txt")));
    EXPECT_TRUE(fs::exists(onDesktop("stay.txt")));
    ASSERT_EQ(engine->records.size(), 1u);
    // The items are in name order, so a.txt comes first although b.txt was asked for first. The
    // pending member is left out here, so the finished entry must hold its default again.
    EXPECT_EQ(engine->records[0].items[0],
              (PackItem{"a.txt", onDesktop("a.txt"), inStore("a.txt"), "Documents", false}));
    EXPECT_EQ(decodeJournal(readAll(engine->journalPath())), engine->records);
}

// The id comes from the desk's clock, to the second, and that clock stands still during the test.
// Repeats therefore get a number, which starts at 2.
TEST_F(PackTest, TwoTidiesInOneSecondGetDistinctIds) {
    desk.put("a.txt");
    desk.put("b.txt");
    auto engine = desk.tidyEngine();
    const std::string first = engine->pack({"a.txt"}).recordID;
    const std::string second = engine->pack({"b.txt"}).recordID;
    EXPECT_EQ(first.size(), std::string("2024-12-01 10.15.00").size());
    EXPECT_EQ(second, first + " (2)");
    desk.put("c.txt");
    EXPECT_EQ(engine->pack({"c.txt"}).recordID, first + " (3)");
}

TEST_F(PackTest, ATakenNameInTheStoreGetsAFreeVariant) {
    desk.dir().write("Desktop/Nivora/Report.pdf", "old");
    desk.put("Report.pdf", "new");
    auto engine = desk.tidyEngine();
    EXPECT_EQ(engine->pack({"Report.pdf"}).packed, 1);
    EXPECT_EQ(readAll(inStore("Report 2.pdf")), "new");
    EXPECT_EQ(readAll(inStore("Report.pdf")), "old");
    // The journal keeps both names: "to" is where the file really went, "name" is what it was
    // called on the desktop and will be called again after an undo.
    EXPECT_EQ(engine->records[0].items[0].to, inStore("Report 2.pdf"));
    EXPECT_EQ(engine->records[0].items[0].name, "Report.pdf");
}

// Targets are chosen against the disk and against the targets already planned.
TEST_F(PackTest, TargetsPlannedAlikeGetFreeVariantsOfTheirOwn) {
    desk.dir().write("Desktop/Nivora/Report.pdf", "stored");
    desk.put("Report.pdf", "one");
    desk.put("Report 2.pdf", "two");
    auto engine = desk.tidyEngine();
    PackResult result = engine->pack({"Report.pdf", "Report 2.pdf"});
    EXPECT_EQ(result.packed, 2);
    EXPECT_TRUE(result.failed.empty());
    EXPECT_EQ(readAll(inStore("Report.pdf")), "stored");
    // "Report 2.pdf" is planned first and its name is free, so it keeps it. "Report.pdf" then
    // finds its own name taken on the disk and number 2 taken by the plan, and gets 3. Planned the
    // other way round, "Report.pdf" would have taken number 2.
    EXPECT_EQ(readAll(inStore("Report 2.pdf")), "two");
    EXPECT_EQ(readAll(inStore("Report 3.pdf")), "one");
}

// The errno a move failed with; 0 when it moved.
int moveErrno(const fs::path& from, const fs::path& to) {
    auto moved = moveNoReplace(from, to);
    return moved ? 0 : moved.error().code;
}

TEST(SafeMove, ATakenTargetIsNeverReplaced) {
    test::TempDir dir;
    const auto from = dir.write("a", "mine"), to = dir.write("b", "theirs");
    EXPECT_EQ(moveErrno(from, to), EEXIST);
    EXPECT_EQ(readAll(to), "theirs");
    EXPECT_EQ(readAll(from), "mine");
    // A plain rename of a folder onto a file fails with ENOTDIR; callers here get the same EEXIST
    // as for any taken name.
    fs::create_directory(dir / "folder");
    EXPECT_EQ(moveErrno(dir / "folder", to), EEXIST);
    // A link that points nowhere still occupies its name. A check that follows links would report
    // nothing there, and a plain rename would replace the link.
    fs::create_symlink("nowhere", dir / "dangling");
    EXPECT_EQ(moveErrno(from, dir / "dangling"), EEXIST);
}

// What a failed move reports: callers tell a taken name from a vanished source by the kind.
TEST(SafeMove, AFailureSaysItsKindErrnoAndPaths) {
    test::TempDir dir;
    const auto mine = dir.write("mine.txt", "mine"), theirs = dir.write("theirs.txt", "theirs");
    // A missing target folder gives the same kind and errno as a missing source, so notFound alone
    // does not say which of the two paths is absent.
    const struct {
        fs::path from, to;
        ErrorKind kind;
        int code;
    } cases[] = {
        {mine, theirs, ErrorKind::exists, EEXIST},
        {dir / "gone.txt", dir / "free.txt", ErrorKind::notFound, ENOENT},
        {mine, dir / "no folder" / "free.txt", ErrorKind::notFound, ENOENT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from.string() + " -> " + c.to.string());
        auto moved = moveNoReplace(c.from, c.to);
        ASSERT_FALSE(moved);
        EXPECT_EQ(moved.error().kind, c.kind);
        EXPECT_EQ(moved.error().code, c.code);
        // The message has to name the source and give the system's own words for the errno, so
        // that it can be logged as it is.
        EXPECT_NE(moved.error().text.find(c.from.string()), std::string::npos);
        EXPECT_NE(moved.error().text.find(std::strerror(c.code)), std::string::npos);
    }
    EXPECT_EQ(readAll(mine), "mine");
    EXPECT_EQ(readAll(theirs), "theirs");
}

// The copy kept aside gets ".corrupt" added to its name. With no file to move, that name must not
// appear either.
TEST(SafeMove, KeepingAsideAMissingFileSaysItIsMissing) {
    test::TempDir dir;
    auto aside = keepAside(dir / "absent.json");
    ASSERT_FALSE(aside);
    EXPECT_EQ(aside.error().kind, ErrorKind::notFound);
    EXPECT_FALSE(entryExists(dir / "absent.json.corrupt"));
}

// Moves between two file systems copy, flush, place without replacing, then remove the source.
TEST(SafeMove, AcrossFileSystems) {
    struct stat shm {
    }, tmp{};
    // Differing device numbers tell that a rename between the two places cannot work, which forces
    // the copying path.
    if (stat("/dev/shm", &shm) != 0 || stat(fs::temp_directory_path().c_str(), &tmp) != 0 ||
        shm.st_dev == tmp.st_dev)
        GTEST_SKIP() << "needs /dev/shm on a file system of its own";
    test::TempDir target;
    // The process id keeps test processes that run at the same time out of each other's folder.
    const fs::path source = fs::path("/dev/shm") / ("nivora-move-" + std::to_string(getpid()));
    fs::create_directories(source / "Project" / "inner");
    std::ofstream(source / "Project" / "inner" / "deep.txt") << "deep";
    std::ofstream(source / "file.txt") << "plain";
    fs::create_symlink("Project/inner", source / "link");
    target.write("taken.txt", "theirs");

    EXPECT_TRUE(moveNoReplace(source / "Project", target / "Project"));
    EXPECT_TRUE(moveNoReplace(source / "file.txt", target / "file.txt"));
    // The link's target has already moved away with "Project", so the link dangles by now. It must
    // be copied as a link, with its text unchanged, and not followed.
    EXPECT_TRUE(moveNoReplace(source / "link", target / "link"));
    EXPECT_EQ(readAll(target / "Project" / "inner" / "deep.txt"), "deep");
    EXPECT_EQ(readAll(target / "file.txt"), "plain");
    EXPECT_EQ(fs::read_symlink(target / "link"), "Project/inner");
    EXPECT_FALSE(fs::exists(source / "Project"));
    EXPECT_FALSE(fs::exists(source / "file.txt"));

    // The copying path has to keep the promise of a plain move: a taken name stays as it is, and
    // the source is not removed.
    std::ofstream(source / "again.txt") << "mine";
    EXPECT_EQ(moveErrno(source / "again.txt", target / "taken.txt"), EEXIST);
    EXPECT_EQ(readAll(target / "taken.txt"), "theirs");
    EXPECT_EQ(readAll(source / "again.txt"), "mine");
    // Counts names that begin with a dot, which includes hidden temporary copies.
    std::size_t leftovers = 0;
    for (const auto& e : fs::directory_iterator(target.path()))
        leftovers += e.path().filename().string().front() == '.';
    EXPECT_EQ(leftovers, 0u) << "no temporary copies stay behind";
    // This folder is not a TempDir, so nothing else removes it.
    fs::remove_all(source);
}

TEST_F(PackTest, DatedStoreSortsIntoCategoryFolders) {
    desk.put("paper.pdf");
    desk.put("photo.png");
    auto engine = desk.datedEngine();
    const std::string id = engine->pack({"paper.pdf", "photo.png"}).recordID;
    // The path is built from the id, so it is Packed, then the tidy's own folder, then one folder
    // for each category.
    const fs::path folder = desk.dir() / "Packed" / id;
    EXPECT_TRUE(fs::exists(folder / "Documents" / "paper.pdf"));
    EXPECT_TRUE(fs::exists(folder / "Images" / "photo.png"));

    EXPECT_EQ(engine->undoLast().restored, 2);
    // Sweeping goes up through the category folders to the tidy's own folder and stops below the
    // store's root, which remains.
    EXPECT_FALSE(fs::exists(folder)) << "emptied folders are swept";
    EXPECT_TRUE(fs::exists(desk.dir() / "Packed"));
}

TEST_F(PackTest, FoldersAndShortcutsMoveWhole) {
    desk.dir().write("Desktop/Project/inner/file.txt", "deep");
    // put() backdates what it makes; the folder and the link are made without it, so their age is
    // set by hand.
    desk.age(onDesktop("Project"), std::chrono::hours(24));
    fs::create_symlink("Project/inner", onDesktop("Shortcut"));
    desk.age(onDesktop("Shortcut"), std::chrono::hours(24));
    auto engine = desk.tidyEngine();
    engine->includeFolders = true;
    EXPECT_EQ(engine->pack({"Project", "Shortcut"}).packed, 2);
    EXPECT_EQ(readAll(inStore("Project/inner/file.txt")), "deep");
    // The link's text is relative and moves unchanged. Beside "Project" in the store it resolves
    // again, as it did on the desktop.
    EXPECT_EQ(fs::read_symlink(inStore("Shortcut")), "Project/inner");
    EXPECT_EQ(engine->undoLast().restored, 2);
    EXPECT_EQ(readAll(onDesktop("Project/inner/file.txt")), "deep");
}

// Names the disk holds but JSON text cannot (Latin-1, an overlong "/"), names that differ only in
// case or in Unicode normalisation, and the longest names tidy with the rest and come back under
// their exact bytes, also after a restart.
TEST_F(PackTest, OddNamesTidyAndComeBack) {
    const std::vector<std::string>& names = test::oddNames;
    // Each file holds its own name, so two files swapped on the way, such as "Case.txt" and
    // "case.txt", would be noticed.
    for (const std::string& name : names) desk.put(name, name);
    PackResult result = desk.tidyEngine()->pack(names);
    EXPECT_EQ(result.packed, int(names.size()));
    EXPECT_TRUE(result.failed.empty());
    for (const std::string& name : names) EXPECT_EQ(readAll(inStore(name)), name);
    // The engine that packed is already gone, so the names used for the undo come from the journal
    // on the disk.
    auto restarted = desk.tidyEngine();
    EXPECT_EQ(restarted->undoLast().restored, int(names.size()));
    for (const std::string& name : names) EXPECT_EQ(readAll(onDesktop(name)), name);
}

TEST_F(PackTest, AJournalThatCannotBeWrittenMovesNothing) {
    desk.put("a.txt");
    auto engine = desk.tidyEngine();
    // The journal is written before the first move. If that fails, the entries are reported as
    // failed, stay on the desktop and leave no record behind, since a move without a journal entry
    // could not be undone.
    fs::create_directories(engine->journalPath());  // a folder where the file should go
    PackResult result = engine->pack({"a.txt"});
    EXPECT_EQ(result.packed, 0);
    EXPECT_EQ(result.failed, std::vector<std::string>{"a.txt"});
    EXPECT_TRUE(fs::exists(onDesktop("a.txt")));
    EXPECT_TRUE(engine->records.empty());
}

// The stored copy is called "Report 2.pdf" but returns as "Report.pdf", because undo goes by the
// recorded origin. The record is kept with its item marked restored, in memory and in the journal
// alike.
TEST_F(PackTest, UndoBringsEntriesBackUnderTheirJournalledNames) {
    desk.dir().write("Desktop/Nivora/Report.pdf", "old");
    desk.put("Report.pdf", "new");
    auto engine = desk.tidyEngine();
    engine->pack({"Report.pdf"});
    RestoreResult result = engine->undoLast();
    EXPECT_EQ(result.restored, 1);
    EXPECT_TRUE(result.failed.empty());
    EXPECT_EQ(readAll(onDesktop("Report.pdf")), "new");
    EXPECT_TRUE(engine->records[0].items[0].restored);
    EXPECT_TRUE(fs::exists(desk.store())) << "the flat store stays";
    EXPECT_EQ(decodeJournal(readAll(engine->journalPath())), engine->records);
}

TEST_F(PackTest, UndoIntoATakenPlaceAddsRestored) {
    desk.put("Report.pdf", "first");
    auto engine = desk.tidyEngine();
    engine->pack({"Report.pdf"});
    desk.put("Report.pdf", "newer");
    desk.put("Report (restored).pdf", "taken too");
    EXPECT_EQ(engine->undoLast().restored, 1);
    // The word is added first and the number after it, both before the extension: "Report.pdf" and
    // "Report (restored).pdf" are taken, so the next try is "Report (restored) 2.pdf".
    EXPECT_EQ(readAll(onDesktop("Report (restored) 2.pdf")), "first");
    EXPECT_EQ(readAll(onDesktop("Report.pdf")), "newer");
}

TEST_F(PackTest, UndoIntoAVanishedFolderLandsOnTheDesktop) {
    const std::string elsewhere = (desk.dir() / "Elsewhere").string();
    fs::create_directories(elsewhere);
    desk.put("a.txt", "one");
    auto engine = desk.tidyEngine();
    engine->pack({"a.txt"});
    // Only the record in memory is changed, to stand for a file that came from another folder.
    // That folder is then removed, so undo falls back to the desktop instead of making the folder
    // again.
    engine->records[0].items[0].from = elsewhere + "/a.txt";
    fs::remove(elsewhere);
    EXPECT_EQ(engine->undoLast().restored, 1);
    EXPECT_EQ(readAll(onDesktop("a.txt")), "one");
}

// Both fallbacks at once: the origin's folder is gone, so the file goes to the desktop, and there
// the name is taken, so it gets the "(restored)" form.
TEST_F(PackTest, UndoOnADesktopWhereTheNameIsTakenKeepsBoth) {
    desk.put("a.txt", "stored");
    auto engine = desk.tidyEngine();
    engine->pack({"a.txt"});
    engine->records[0].items[0].from = (desk.dir() / "Gone" / "a.txt").string();
    desk.put("a.txt", "on the desktop");
    EXPECT_EQ(engine->undoLast().restored, 1);
    EXPECT_EQ(readAll(onDesktop("a (restored).txt")), "stored");
    EXPECT_EQ(readAll(onDesktop("a.txt")), "on the desktop");
}

// A tidy that has been restored no longer counts as the last one, so each undo reaches one tidy
// further back. When none is left, undo restores 0 and reports nothing else.
TEST_F(PackTest, ASecondUndoUndoesTheTidyBefore) {
    desk.put("a.txt");
    desk.put("b.txt");
    auto engine = desk.tidyEngine();
    engine->pack({"a.txt"});
    engine->pack({"b.txt"});
    EXPECT_EQ(engine->undoLast().restored, 1);
    EXPECT_TRUE(fs::exists(onDesktop("b.txt")));
    EXPECT_FALSE(fs::exists(onDesktop("a.txt")));
    EXPECT_EQ(engine->undoLast().restored, 1);
    EXPECT_TRUE(fs::exists(onDesktop("a.txt")));
    EXPECT_EQ(engine->undoLast().restored, 0);
}

// The last tidy's files all taken out of the store by hand: that tidy has nothing to give back,
// and the undo goes on to the one before instead of stopping there for good.
TEST_F(PackTest, UndoPassesOverATidyWithNothingLeftToRestore) {
    desk.put("a.txt");
    desk.put("b.txt");
    desk.put("c.txt");
    auto engine = desk.tidyEngine();
    engine->pack({"a.txt"});
    engine->pack({"b.txt"});
    engine->pack({"c.txt"});
    // One file was moved elsewhere and one deleted; either way the store no longer has it. Both
    // tidies count as passed over and their records are dropped from memory and journal, which
    // leaves only the record of a.txt.
    fs::rename(inStore("b.txt"), desk.dir() / "b.txt");
    fs::remove(inStore("c.txt"));
    EXPECT_TRUE(engine->lastPackFiles().empty());
    RestoreResult result = engine->undoLast();
    EXPECT_EQ(result.restored, 1);
    EXPECT_EQ(result.passedOver, 2);
    EXPECT_TRUE(result.failed.empty());
    EXPECT_TRUE(fs::exists(onDesktop("a.txt")));
    EXPECT_EQ(decodeJournal(readAll(engine->journalPath())), engine->records);
    ASSERT_EQ(engine->records.size(), 1u);

    RestoreResult again = engine->undoLast();
    EXPECT_EQ(again.restored, 0);
    // The two empty tidies were dropped by the first undo, so they are not counted a second time.
    EXPECT_EQ(again.passedOver, 0);
}

TEST_F(PackTest, UndoOfOnlyDeletedStoredFilesRestoresNothingAndSaysSo) {
    desk.put("a.txt");
    auto engine = desk.tidyEngine();
    engine->pack({"a.txt"});
    fs::remove(inStore("a.txt"));
    // With no older tidy to go on to, undo still drops the empty record and saves. The count of
    // tidies passed over is what tells this from having no tidy at all.
    RestoreResult result = engine->undoLast();
    EXPECT_EQ(result.restored, 0);
    EXPECT_EQ(result.passedOver, 1);
    EXPECT_TRUE(engine->records.empty());
    EXPECT_EQ(decodeJournal(readAll(engine->journalPath())), engine->records);
}

TEST_F(PackTest, RestoreSkipsUnknownAndAlreadyRestoredEntries) {
    desk.put("a.txt");
    desk.put("b.txt");
    auto engine = desk.tidyEngine();
    engine->pack({"a.txt", "b.txt"});
    std::vector<Packed> list = engine->packedFiles();
    ASSERT_EQ(list.size(), 2u);
    fs::remove(inStore("b.txt"));
    Packed stranger = list[0];
    stranger.recordID = "nope";
    Packed outOfRange = list[0];
    outOfRange.index = 7;
    // The repeat of a restored entry, the unknown record id and the index past the end are skipped
    // in silence. Only b.txt, a known entry whose stored file is gone, is reported as failed, and
    // it stays unrestored in the record.
    RestoreResult result = engine->restore({list[0], list[0], stranger, outOfRange, list[1]});
    EXPECT_EQ(result.restored, 1);
    EXPECT_EQ(result.failed, std::vector<std::string>{"b.txt"});
    EXPECT_FALSE(engine->records[0].items[1].restored);
}

// The newest tidy comes first, but within one tidy the items keep their recorded order: c, then a,
// then b. The index is the position inside the record, not in this list, so b.txt has index 1 at
// list position 2.
TEST_F(PackTest, PackedFilesRunFromTheNewestTidy) {
    desk.put("a.txt");
    desk.put("b.txt");
    desk.put("c.txt");
    auto engine = desk.tidyEngine();
    const std::string first = engine->pack({"a.txt", "b.txt"}).recordID;
    const std::string second = engine->pack({"c.txt"}).recordID;
    auto list = engine->packedFiles();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].recordID, second);
    EXPECT_EQ(list[1].item.name, "a.txt");
    EXPECT_EQ(list[2].index, 1u);
    EXPECT_EQ(list[2].recordID, first);
}

// Names at the file system's limit of 255 bytes: a variant shortens the stem, never splitting a
// character, instead of growing past the limit (which reads as "nothing there").
TEST_F(PackTest, VariantsOfTheLongestNamesFit) {
    // Each name is 255 bytes: 251 + 4, 255 without an extension, 2 + 249 + 4 with a two-byte first
    // letter, and 5 + 1 + 249, where nearly all of it is extension.
    const std::string names[] = {std::string(251, 'a') + ".txt", std::string(255, 'b'),
                                 "\u00e9" + std::string(249, 'c') + ".txt",
                                 std::string(5, 'd') + "." + std::string(249, 'e')};
    std::string accented;
    // This makes 250 bytes of two-byte letters, and "x.txt" brings it to 255. A variant with " 2"
    // before ".txt" leaves 249 bytes for the stem, which ends inside the 125th letter, so the cut
    // has to go back to 248.
    for (int i = 0; i < 125; ++i) accented += "\u00e9";
    for (std::string name : {names[0], names[1], names[2], names[3], accented + "x.txt"}) {
        ASSERT_EQ(name.size(), 255u);
        desk.put(name, "first");
        auto engine = desk.tidyEngine();
        ASSERT_EQ(engine->pack({name}).packed, 1) << name;
        // The second file meets the first in the store and needs a shortened name there. The third
        // takes the place on the desktop, so undoing the second tidy needs a shortened name again.
        desk.put(name, "second");
        ASSERT_EQ(engine->pack({name}).packed, 1) << name;
        desk.put(name, "third");
        EXPECT_EQ(engine->undoLast().restored, 1) << name;
        EXPECT_EQ(readAll(onDesktop(name)), "third");
        int found = 0;
        for (const auto& e : fs::directory_iterator(desk.desktop())) {
            const std::string n = e.path().filename().string();
            EXPECT_LE(n.size(), 255u);
            EXPECT_TRUE(isValidUtf8(n)) << n;
            // The content identifies the restored file, as its shortened name is not predicted.
            // The test for a regular file comes first so that the store folder is not read.
            found += e.is_regular_file() && readAll(e.path()) == "second";
        }
        EXPECT_EQ(found, 1) << "restored beside the taken name: " << name;
        // The store lies inside the desktop folder, so this clears both. With the journal gone as
        // well, the next name starts without records.
        fs::remove_all(desk.desktop());
        fs::remove_all(desk.support());
        fs::create_directories(desk.desktop());
    }
}

// The journal's disk full or read-only: nothing moves, the tidy says why, and the log says it
// once however often the tidy is tried.
TEST(PackOnAFullDisk, AJournalThatCannotBeWrittenMovesNothingAndSaysWhy) {
    test::SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    TidyDesk desk;
    desk.put("a.txt", "ay");
    test::LogRecords logged;
    // Only the support folder is on the small disk. The desktop and the store have room, so a
    // failure can come only from writing the journal.
    PackEngine engine(desk.desktop(), desk.store(), (disk / "support").string(),
                      [&] { return desk.now; });
    for (const auto& [code, readOnly] : {std::pair{ENOSPC, false}, std::pair{EROFS, true}}) {
        // The first round leaves a restored record behind, so the count is compared with the one
        // at the start of the round, not with zero.
        const std::size_t records = engine.records.size();
        if (readOnly)
            disk.setReadOnly(true);
        else
            disk.fill();
        for (int tries = 0; tries < 3; ++tries) {
            PackResult result = engine.pack({"a.txt"});
            EXPECT_EQ(result.packed, 0);
            EXPECT_EQ(result.failed, std::vector<std::string>{"a.txt"});
            ASSERT_TRUE(result.problem);
            EXPECT_EQ(result.problem->code, code) << result.problem->text;
        }
        EXPECT_EQ(readAll(desk.desktop() + "/a.txt"), "ay");
        EXPECT_EQ(engine.records.size(), records);
        // Both calls are made in each round, whichever of the two conditions was set.
        disk.setReadOnly(false);
        disk.makeRoom();
        // A tidy that works ends the spell of failures, so the next cause is logged anew. The undo
        // puts a.txt back for the next round.
        EXPECT_EQ(engine.pack({"a.txt"}).packed, 1);
        EXPECT_EQ(engine.undoLast().restored, 1);
    }
    // Six tries failed, three for each cause, and each cause is logged once.
    EXPECT_EQ(logged.count(LogLevel::error, "tidy"), 2) << "once for each spell";
}

// The store's disk fills up halfway through: the tidy stops there, what moved stays journalled
// and comes back with an undo, and nothing is left half-copied.
TEST(PackOnAFullDisk, AStoreThatFillsUpStopsTheTidyAndKeepsWhatMoved) {
    // Two files of 100 KB cannot both fit in 160 KB, so the first is stored and the second runs
    // out of space while being copied.
    test::SmallDisk disk(160);
    if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    TidyDesk desk;
    const std::string big(100 << 10, 'b');
    desk.put("a big.txt", big);
    desk.put("b big.txt", big);
    desk.put("c small.txt", "c");
    PackEngine engine(desk.desktop(), (disk / "Packed").string(), desk.support(),
                      [&] { return desk.now; });
    engine.flat = true;
    PackResult result = engine.pack({"a big.txt", "b big.txt", "c small.txt"});
    EXPECT_EQ(result.packed, 1);
    // The one-byte file is never tried: after a full disk the tidy stops and lists the rest as
    // failed. Both files remain whole on the desktop.
    EXPECT_EQ(result.failed, (std::vector<std::string>{"b big.txt", "c small.txt"}));
    ASSERT_TRUE(result.problem);
    EXPECT_EQ(result.problem->code, ENOSPC);
    EXPECT_EQ(readAll(disk / "Packed/a big.txt"), big);
    EXPECT_EQ(readAll(desk.desktop() + "/b big.txt"), big);
    EXPECT_EQ(readAll(desk.desktop() + "/c small.txt"), "c");
    std::vector<std::string> inStore;
    // The iterator lists hidden names too, so a temporary copy under any name would show up here.
    for (const auto& e : fs::directory_iterator(disk / "Packed"))
        inStore.push_back(e.path().filename());
    EXPECT_EQ(inStore, std::vector<std::string>{"a big.txt"}) << "no half copy stays";

    auto restarted = std::make_unique<PackEngine>(desk.desktop(), (disk / "Packed").string(),
                                                  desk.support(), [&] { return desk.now; });
    restarted->flat = true;
    ASSERT_EQ(restarted->records.size(), 1u);
    // Just the move that was made is still journalled; the planned but unmade ones are gone, so an
    // undo after a restart has one file to bring back.
    EXPECT_EQ(restarted->records[0].items.size(), 1u);
    EXPECT_EQ(restarted->undoLast().restored, 1);
    EXPECT_EQ(readAll(desk.desktop() + "/a big.txt"), big);
}

// A store on another file system, so that a move copies and can be cut short halfway.
class OtherFileSystem {
  public:
    OtherFileSystem() {
        std::string pattern = "/dev/shm/nivora-test-XXXXXX";
        // mkdtemp() fills in the X's within the string itself. If it fails, the path stays empty,
        // and differsFrom() then answers false, which skips the test.
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~OtherFileSystem() {
        // With an error code remove_all() reports a failure instead of throwing, which a
        // destructor must not let out.
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    bool differsFrom(const fs::path& other) const {
        struct stat a {
        }, b{};
        return !path_.empty() && stat(path_.c_str(), &a) == 0 && stat(other.c_str(), &b) == 0 &&
               a.st_dev != b.st_dev;
    }
    std::string path() const { return path_.string(); }

  private:
    fs::path path_;
};

// A tidy killed between journalling its moves and making them, after which another file takes
// the planned place in the store: the repair must not claim that file, nor undo move it out.
TEST(PackRepair, AMoveThatNeverHappenedIsNotClaimed) {
    test::TempDir dir;
    OtherFileSystem other;
    if (!other.differsFrom(dir.path()))
        GTEST_SKIP() << "needs /dev/shm on a file system of its own";
    const std::string desktop = (dir / "Desktop").string(), support = (dir / "support").string();
    const std::string store = other.path() + "/Nivora";
    const std::string big(1 << 20, 'x');
    dir.write("Desktop/big.bin", big);
    // Parent and child build their engines alike, so the parent's one reads the journal the child
    // left. The clock runs a day ahead, which makes a file written just now look a day old.
    auto engine = [&] {
        auto made = std::make_unique<PackEngine>(desktop, store, support, [] {
            return std::chrono::system_clock::now() + std::chrono::hours(24);
        });
        made->flat = true;
        return made;
    };
    const pid_t child = fork();
    if (child == 0) {
        // The copy outgrows the file size limit and the process dies of it, mid-move.
        const rlimit size{256 << 10, 256 << 10}, core{0, 0};
        // The small journal stays under 256 KB and gets written; the 1 MB copy passes the limit,
        // and SIGXFSZ ends the process by default. The zero core limit keeps it from leaving a
        // core file.
        setrlimit(RLIMIT_FSIZE, &size);
        setrlimit(RLIMIT_CORE, &core);
        engine()->pack({"big.bin"});
        // Reached only if the move survived the limit, and the check of the status then fails.
        // _exit() runs no destructors, so the child cannot remove the folders the parent still
        // uses.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    fs::create_directories(store);
    // The foreign file appears exactly where the journal had planned to put big.bin, so a file at
    // the target does not prove that the move took place.
    std::ofstream(store + "/big.bin") << "theirs";

    // Construction repairs the journal: the original is still on the desktop, so the entry is
    // dropped even though its target exists. Undo then has nothing to move, and both files keep
    // their contents.
    auto repaired = engine();
    EXPECT_TRUE(repaired->records.empty());
    EXPECT_EQ(repaired->undoLast().restored, 0);
    EXPECT_EQ(readAll(store + "/big.bin"), "theirs");
    EXPECT_EQ(readAll(desktop + "/big.bin"), big);
}

// A journal is read back after being written from what was read.
TEST_F(PackTest, AResavedJournalReadsBack) {
    fs::create_directories(desk.support());
    const std::string from = desk.desktop() + "/gone.txt";
    // The year below 1000 shows whether the leading zero survives being written. The entry is
    // marked restored, so the repair keeps it although neither path exists.
    std::ofstream(desk.support() + "/packaway_journal.json")
        << R"([{"id":"old","date":"0999-12-01T09:15:00Z","items":[{"name":"gone.txt","from":")" +
               from + R"(","to":"/nowhere/gone.txt","kind":"Documents","restored":true}]}])";
    auto engine = desk.tidyEngine();
    ASSERT_EQ(engine->records.size(), 1u);
    ASSERT_TRUE(engine->save());
    EXPECT_EQ(desk.tidyEngine()->records, engine->records);
}

// A free name is returned unchanged; otherwise the lowest free number from 2 is used. Only the
// last extension counts, so "a.tar.gz" becomes "a.tar 2.gz", and a name without one gets the
// number at its end.
TEST(UniquePath, NumbersBeforeTheExtension) {
    test::TempDir dir;
    const std::string d = dir.path().string();
    EXPECT_EQ(PackEngine::uniquePath(d, "Report.pdf"), d + "/Report.pdf");
    dir.write("Report.pdf", "");
    EXPECT_EQ(PackEngine::uniquePath(d, "Report.pdf"), d + "/Report 2.pdf");
    dir.write("Report 2.pdf", "");
    EXPECT_EQ(PackEngine::uniquePath(d, "Report.pdf"), d + "/Report 3.pdf");
    fs::create_directory(dir / "Notes");
    EXPECT_EQ(PackEngine::uniquePath(d, "Notes"), d + "/Notes 2");
    dir.write("a.tar.gz", "");
    EXPECT_EQ(PackEngine::uniquePath(d, "a.tar.gz"), d + "/a.tar 2.gz");
}

}  // namespace
}  // namespace nivora
