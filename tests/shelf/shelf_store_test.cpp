// The shelves file: read once, written whole and compact, and never lost when it cannot be read.
#include "shelf/shelf_store.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "shelf/shelf_geometry.hpp"
#include "support/hostile_files.hpp"
#include "support/log_records.hpp"
#include "support/session_language.hpp"
#include "support/small_disk.hpp"
#include "support/temp_dir.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

// Points the store at a file in a subfolder that does not exist at first, so a save also has to
// create the folder. Tests that need a file there beforehand write it through dir.
class ShelfStoreTest : public ::testing::Test {
  protected:
    fs::path file() const { return dir / "Nivora/shelves.json"; }
    // A directory is listed in no fixed order, so the paths are sorted before a test compares
    // them. The folder must exist, or the iterator throws.
    std::vector<fs::path> entries() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir / "Nivora")) out.push_back(e.path());
        std::sort(out.begin(), out.end());
        return out;
    }
    test::TempDir dir;
};

const Shelf kBooks{"6F1C2B9E-0D4A-4B7E-9C11-3A5D2E8F7B60", "Books", {430, 240, 140, 156}};
// Chosen to be hard to write: quotation marks outside ASCII, a line break that JSON must escape, a
// negative coordinate and fractions that have to come back exactly.
const Shelf kWork{
    "0B3E8D21-7A6C-4F19-8E52-1C9D4A7B3F08", "Work “2027”\nnotes", {-1500.5, 12.25, 340, 96}};

TEST_F(ShelfStoreTest, NoFileStartsEmptyAndWritesNothingUntilAChange) {
    ShelfStore store(file());
    EXPECT_TRUE(store.shelves.empty());
    EXPECT_TRUE(store.problem().empty());
    // Even the folder is not made by opening a store; a user without shelves gets nothing on disk.
    EXPECT_FALSE(fs::exists(dir / "Nivora"));
    EXPECT_EQ(store.nextName(), "Shelf 1");
}

TEST_F(ShelfStoreTest, SavedShelvesReadBackTheSameInTheirOrder) {
    {
        // The inner block ends this store before the next one opens, so what the second one holds
        // can have come only from the file.
        ShelfStore store(file());
        store.shelves = {kBooks, kWork};
        ASSERT_TRUE(store.save());
    }
    ShelfStore again(file());
    EXPECT_EQ(again.shelves, (std::vector<Shelf>{kBooks, kWork}));
    EXPECT_EQ(again.nextName(), "Shelf 1") << "no shelf uses a number yet";
}

TEST_F(ShelfStoreTest, TheFileIsOneCompactArrayWithTheSixKeys) {
    ShelfStore store(file());
    store.shelves = {kBooks};
    ASSERT_TRUE(store.save());
    // Compared as text, so the order of the keys, the missing spaces and the decimals of whole
    // numbers (430.0) are all fixed here.
    EXPECT_EQ(test::readAll(file()),
              "[{\"id\":\"6F1C2B9E-0D4A-4B7E-9C11-3A5D2E8F7B60\",\"name\":\"Books\",\"x\":430.0,"
              "\"y\":240.0,\"w\":140.0,\"h\":156.0}]");
    // Removing the last shelf writes an empty array and leaves the file in place. That differs
    // from a file of no bytes, which counts as unreadable further down.
    store.shelves.clear();
    ASSERT_TRUE(store.save());
    EXPECT_EQ(test::readAll(file()), "[]");
}

TEST_F(ShelfStoreTest, KeysInAnyOrderAndExtraKeysAreReadAndTheExtrasGoAtTheNextSave) {
    // Whole numbers without decimals, such as 3 and -4, must read as coordinates too, and line
    // breaks between the entries do not matter.
    dir.write("Nivora/shelves.json",
              "[ {\"h\": 80, \"color\": \"red\", \"w\": 110.5, \"name\": \"A\", \"y\": 3,\n"
              "   \"x\": -4, \"id\": \"X\"} ]");
    ShelfStore store(file());
    ASSERT_EQ(store.shelves, (std::vector<Shelf>{{"X", "A", {-4, 3, 110.5, 80}}}));
    ASSERT_TRUE(store.save());
    EXPECT_EQ(test::readAll(file()).find("color"), std::string::npos);
}

// Each is kept aside whole; the list starts empty and the user hears of it.
const char* kUnusable[] = {
    "",
    "not json",
    "{\"id\": \"X\"}",
    "[{\"id\":\"X\",\"name\":\"A\",\"x\":1,\"y\":2,\"w\":110}]",
    "[{\"id\":\"X\",\"name\":\"A\",\"x\":\"1\",\"y\":2,\"w\":110,\"h\":80}]",
    "[{\"id\":7,\"name\":\"A\",\"x\":1,\"y\":2,\"w\":110,\"h\":80}]",
    "[{\"id\":\"X\",\"name\":null,\"x\":1,\"y\":2,\"w\":110,\"h\":80}]",
    "[{\"id\":\"X\",\"name\":\"A\",\"x\":NaN,\"y\":2,\"w\":110,\"h\":80}]",
    "[{\"id\":\"X\",\"name\":\"A\",\"x\":1e400,\"y\":2,\"w\":110,\"h\":80}]",
    "[{\"id\":\"X\",\"name\":\"A\",\"x\":1,\"y\":2,\"w\":1e300,\"h\":80}]",
    "[{\"id\":\"X\",\"name\":\"A\",\"x\":1,\"y\":2,\"w\":-110,\"h\":80}]",
    "[{\"id\":\"X\",\"name\":\"A\",\"x\":1,\"y\":2,\"w\":110,\"h\":80}, 3]",
    "[[\"X\",\"A\",1,2,110,80]]",
};

// Joins the fixture with a text parameter, so that each unusable text meets a folder of its own
// and the name for the kept file is still free.
class UnusableShelvesFile : public ShelfStoreTest,
                            public ::testing::WithParamInterface<const char*> {};

TEST_P(UnusableShelvesFile, IsKeptAsideAndANewFileStartsBesideIt) {
    const std::string text = GetParam();
    dir.write("Nivora/shelves.json", text);
    // Has to exist before the store, because the constructor is what reads the file and logs.
    test::LogRecords logs;
    ShelfStore store(file());
    EXPECT_TRUE(store.shelves.empty());
    EXPECT_FALSE(store.problem().empty());
    EXPECT_EQ(logs.count(LogLevel::warning, "shelves"), 1);
    const fs::path aside = dir / "Nivora/shelves.json.corrupt";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(test::readAll(aside), text);

    // Saving works at the usual path because the unreadable file has left it; a save that followed
    // the old content would destroy what the user could still rescue.
    store.shelves = {kBooks};
    ASSERT_TRUE(store.save());
    EXPECT_EQ(test::readAll(aside), text) << "the kept file is never written over";
    EXPECT_EQ(ShelfStore(file()).shelves, std::vector<Shelf>{kBooks});
}

// Without a name function the cases are numbered from 0 in the order of kUnusable, so a failure in
// /0 is the empty file and /1 is "not json".
INSTANTIATE_TEST_SUITE_P(Files, UnusableShelvesFile, ::testing::ValuesIn(kUnusable));

TEST_F(ShelfStoreTest, ASecondUnreadableFileIsKeptBesideTheFirst) {
    dir.write("Nivora/shelves.json", "first");
    { ShelfStore store(file()); }
    dir.write("Nivora/shelves.json", "second");
    ShelfStore store(file());
    // The space in " 2.corrupt" sorts before the dot in ".corrupt", hence this order. That
    // shelves.json itself is absent shows that the files are moved, not copied.
    EXPECT_EQ(entries(), (std::vector<fs::path>{dir / "Nivora/shelves.json 2.corrupt",
                                                dir / "Nivora/shelves.json.corrupt"}));
    EXPECT_EQ(test::readAll(dir / "Nivora/shelves.json 2.corrupt"), "second");
}

TEST_F(ShelfStoreTest, ShelvesSharingAnIdAllLoadAndTheLaterOnesGetIdsOfTheirOwn) {
    dir.write("Nivora/shelves.json",
              "[{\"id\":\"X\",\"name\":\"A\",\"x\":1,\"y\":2,\"w\":110,\"h\":80},"
              "{\"id\":\"X\",\"name\":\"B\",\"x\":5,\"y\":6,\"w\":120,\"h\":90},"
              "{\"id\":\"X\",\"name\":\"C\",\"x\":9,\"y\":9,\"w\":130,\"h\":99}]");
    ShelfStore store(file());
    ASSERT_EQ(store.shelves.size(), 3u);
    // A repeated id is mended quietly and is no reason to set the file aside: no shelf is lost,
    // and the first one keeps the id.
    EXPECT_TRUE(store.problem().empty());
    EXPECT_EQ(store.shelves[0].id, "X");
    EXPECT_NE(store.shelves[1].id, "X");
    EXPECT_NE(store.shelves[2].id, "X");
    // Comparing the new ids with "X" is not enough; they must also differ from each other.
    EXPECT_NE(store.shelves[1].id, store.shelves[2].id);
    EXPECT_EQ(store.shelves[2].name, "C");
}

// The file measures shelves from the main screen's top left, wherever that lies on the X screen:
// a shelf written with the main screen at the X origin lands on the same spot of it, its page
// gets the same numbers, and the file is written back as it was.
TEST_F(ShelfStoreTest, TheFileMeasuresFromTheMainScreensTopLeft) {
    const std::string stored = R"([{"id":"B","name":"Books","x":430,"y":240,"w":140,"h":156}])";
    struct Case {
        Rect main;
        Rect global;  // where the shelf lies
    } cases[] = {
        {{0, 0, 1440, 900}, {430, 240, 140, 156}},
        {{1920, 0, 1440, 900}, {2350, 240, 140, 156}},
        {{0, 1080, 1440, 900}, {430, 1320, 140, 156}},
        {{-1280, -200, 1280, 1024}, {-850, 40, 140, 156}},
    };
    // Loading adds the main screen's origin: with it at (1920, 0), x 430 becomes 2350; at (-1280,
    // -200), the point (430, 240) becomes (-850, 40). Saving and screenShelves take the origin off
    // again, so both return to 430 and 240.
    for (const Case& c : cases) {
        dir.write("Nivora/shelves.json", stored);
        ShelfStore store(file(), c.main.origin());
        ASSERT_EQ(store.shelves.size(), 1u);
        EXPECT_EQ(store.shelves[0].frame, c.global) << c.main.x << "," << c.main.y;
        const auto page = screenShelves(store.shelves, c.main);
        ASSERT_EQ(page.size(), 1u);
        EXPECT_EQ(page[0]["x"], 430.0);
        EXPECT_EQ(page[0]["y"], 240.0);
        ASSERT_TRUE(store.save());
        // Compared as parsed values, since the store writes 430.0 where the text has 430; nlohmann
        // treats the two as equal.
        EXPECT_EQ(nlohmann::json::parse(test::readAll(file())), nlohmann::json::parse(stored));
    }
}

TEST_F(ShelfStoreTest, ShelvesKeepTheirPlaceOnTheMainScreenWhenItMoves) {
    ShelfStore store(file(), {1920, 0});
    store.shelves = {{"B", "Books", {2350, 240, 140, 156}}};
    // The shelf lies 430 right of and 240 below the old origin (1920, 0). The same distances from
    // (0, 100) give (430, 340), so setOrigin has to move the frames already in memory.
    store.setOrigin({0, 100});
    EXPECT_EQ(store.shelves[0].frame, (Rect{430, 340, 140, 156}));
    ASSERT_TRUE(store.save());
    // This store is given no origin and so shows the file's own numbers: 340 less the new origin's
    // 100 is 240 again.
    EXPECT_EQ(ShelfStore(file()).shelves[0].frame, (Rect{430, 240, 140, 156}));
}

TEST_F(ShelfStoreTest, WithoutAFileTheShelvesLiveInMemoryOnly) {
    // An empty path means there is no file. A save then reports false, but the list and the naming
    // go on working.
    ShelfStore store({});
    store.shelves = {kBooks};
    EXPECT_FALSE(store.save());
    store.shelves.push_back({newShelfId(), "Shelf 1", {0, 0, 9, 9}});
    EXPECT_EQ(store.nextName(), "Shelf 2");
}

TEST(ShelfStoreHostile, WhatIsNotARegularFileIsKeptAsideUnread) {
    for (const test::HostileFile& hostile : test::kHostileFiles) {
        // A fresh folder for each kind, so that the plain ".corrupt" name is free and the check
        // below can rely on it.
        test::TempDir dir;
        hostile.make(dir / "shelves.json");
        ShelfStore store(dir / "shelves.json");
        EXPECT_TRUE(store.shelves.empty()) << hostile.what;
        EXPECT_FALSE(store.problem().empty()) << hostile.what;
        // symlink_status looks at the entry itself. Should it be a link, a plain exists would
        // follow it and miss one whose target is gone.
        EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "shelves.json.corrupt"))) << hostile.what;
        store.shelves = {kBooks};
        // The odd entry no longer blocks the path, so an ordinary file can be written there.
        EXPECT_TRUE(store.save()) << hostile.what;
    }
}

// Every change saves: on a full disk or a read-only home the failure is logged once, the file
// keeps its last good shelves, and saving picks up again when there is room.
TEST(ShelfStoreHostile, AFullDiskFailsOnceAndKeepsTheFile) {
    test::SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    // Opened before the store and kept through both spells, because the counts at the end cover
    // the whole run.
    test::LogRecords logged;
    ShelfStore store(disk / "shelves.json");
    store.shelves = {kBooks};
    ASSERT_TRUE(store.save());
    // The first round fills the disk, the second makes it read-only. The two run on one store, so
    // the second also shows that a failure is logged again after a save has worked in between.
    for (const bool readOnly : {false, true}) {
        const std::string saved = test::readAll(disk / "shelves.json");
        // The list has to differ from the file; otherwise a failed save that had written after all
        // could not be told from one that left the file alone.
        store.shelves.push_back(Shelf{newShelfId(), "More", kWork.frame});
        if (readOnly)
            disk.setReadOnly(true);
        else
            disk.fill();
        // Five failures for each spell stand for a user who goes on changing things; ten in all
        // may leave just two errors in the log.
        for (int i = 0; i < 5; ++i) EXPECT_FALSE(store.save());
        EXPECT_EQ(test::readAll(disk / "shelves.json"), saved);
        // Both remedies are applied in both rounds, whichever of the two caused the failure.
        disk.setReadOnly(false);
        disk.makeRoom();
        EXPECT_TRUE(store.save());
        // The shelf added while saving failed is in the file now: it stayed in memory and went out
        // with the next save that worked.
        EXPECT_EQ(ShelfStore(disk / "shelves.json").shelves, store.shelves);
    }
    EXPECT_EQ(logged.count(LogLevel::error, "shelves"), 2) << "once for each spell";
    EXPECT_TRUE(logged.carries(LogLevel::error, "No space left on device"));
    EXPECT_TRUE(logged.carries(LogLevel::error, "Read-only file system"));
}

// After a shelf is removed the count no longer names a free number.
TEST_F(ShelfStoreTest, TheNextNameIsTheFirstNumberNoShelfUses) {
    ShelfStore store({});
    const auto named = [](std::string name) {
        return Shelf{newShelfId(), std::move(name), {0, 0, 9, 9}};
    };
    store.shelves = {named("Shelf 1"), named("Shelf 2"), named("Shelf 3")};
    // Two shelves are left, "Shelf 2" and "Shelf 3". The count plus one would give "Shelf 3",
    // which is taken, so the search has to begin at 1.
    store.shelves.erase(store.shelves.begin());
    EXPECT_EQ(store.nextName(), "Shelf 1");
    // The order does not matter, and "Books" takes no number: 1 and 2 are used, so 3 is free,
    // although there are three shelves.
    store.shelves = {named("Shelf 2"), named("Shelf 1"), named("Books")};
    EXPECT_EQ(store.nextName(), "Shelf 3");
}

// What the user reads of an unreadable file, and a new shelf's name on its plate, are in the
// user's language.
TEST_F(ShelfStoreTest, TheProblemAndTheNewNamesInTheUsersLanguage) {
    // Set before the store is opened, because the constructor already meets the bad file whose
    // message is checked here.
    test::SessionLanguage german("de");
    dir.write("Nivora/shelves.json", "[{\"id\":\"X\",\"name\":\"A\",\"y\":2,\"w\":110,\"h\":80}]");
    ShelfStore store(file());
    // The text has two parts: where the old file went, with its full path, and after the line
    // break the exact reason, here the missing x.
    EXPECT_EQ(store.problem(), "Die Datei der Regale wurde als \u201E" +
                                   (dir / "Nivora/shelves.json.corrupt").string() +
                                   "\u201C aufbewahrt; die Regale, die Sie jetzt anlegen, beginnen "
                                   "eine neue Datei.\nEinem Regal fehlt die Zahl \u201Ex\u201C.");
    store.shelves = {Shelf{newShelfId(), "Regal 1", {0, 0, 9, 9}}};
    // The numbers in use are looked for under the translated word: "Regal 1" counts here as "Shelf
    // 1" does in English.
    EXPECT_EQ(store.nextName(), "Regal 2");
    // A name of nothing but spaces counts as empty and gets the bare word without a number.
    EXPECT_EQ(shelfName("  "), "Regal") << "a name left empty";
}

TEST_F(ShelfStoreTest, TwoHundredShelvesReadBackWithNamesOfTheirOwn) {
    ShelfStore store(file());
    // Adds and removes in turn, so that freed numbers are used again. At i = 3 there are four
    // shelves; index 1, "Shelf 2", is erased, and the shelf added next takes that name. The index
    // i / 2 is always below the size, because each round leaves i + 1 shelves.
    for (int i = 0; i < 200; ++i) {
        // i / 20 is meant as a division of whole numbers: it gives the row of a grid twenty
        // shelves wide. The name is asked for before the shelf joins the list.
        store.shelves.push_back(Shelf{
            newShelfId(), store.nextName(), {double(i % 20) * 70, double(i / 20) * 90, 60, 80}});
        if (i % 7 == 3) store.shelves.erase(store.shelves.begin() + i / 2);
        if (i % 7 == 3)
            store.shelves.push_back(Shelf{newShelfId(), store.nextName(), {0, 0, 9, 9}});
    }
    ASSERT_TRUE(store.save());
    ShelfStore again(file());
    EXPECT_EQ(again.shelves, store.shelves);
    std::set<std::string> names;
    for (const Shelf& shelf : again.shelves) names.insert(shelf.name);
    EXPECT_EQ(names.size(), again.shelves.size()) << "no default name repeats";
}

TEST(ShelfId, IsAnUpperCaseVersionFourUuidAndNewEachTime) {
    // The third group begins with the version digit 4 and the fourth with 8, 9, A or B, the
    // variant of a standard UUID. Lower-case digits do not match.
    const std::regex uuid("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    const std::string a = newShelfId(), b = newShelfId();
    EXPECT_TRUE(std::regex_match(a, uuid)) << a;
    EXPECT_NE(a, b);
}

// A screen of 1440 x 900 at the X origin, and one to its right, 100 points lower.
const Rect kMain{0, 0, 1440, 900};
const Rect kRight{1440, 100, 1280, 800};

// The fixed id and name let the tests write out the expected JSON in full.
Shelf at(double x, double y, double w = 140, double h = 156) {
    return {"I", "N", {x, y, w, h}};
}

// Touching edges do not count as reaching in: at x = -140 a shelf 140 wide ends at 0 and is left
// out, while at -139.5 half a point shows and it is listed. The same holds at 1440, at 900 and at
// y = -156. On the right screen (1500, 150) becomes (60, 50), since that screen starts at (1440,
// 100).
TEST(ScreenShelves, OnlyShelvesReachingIntoTheScreenInItsOwnCoordinates) {
    struct Case {
        Shelf shelf;
        Rect screen;
        const char* text;
    } cases[] = {
        {at(430, 240), kMain, R"([{"id":"I","name":"N","x":430.0,"y":240.0,"w":140.0,"h":156.0}])"},
        {at(-140, 240), kMain, "[]"},  // its right edge on the screen's left edge
        {at(-139.5, 240), kMain,
         R"([{"id":"I","name":"N","x":-139.5,"y":240.0,"w":140.0,"h":156.0}])"},
        {at(1440, 240), kMain, "[]"},
        {at(100, 900), kMain, "[]"},
        {at(100, -156), kMain, "[]"},
        {at(1500, 150), kRight, R"([{"id":"I","name":"N","x":60.0,"y":50.0,"w":140.0,"h":156.0}])"},
        {at(1500, 150), kMain, "[]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(screenShelves({c.shelf}, c.screen).dump(), c.text)
            << c.shelf.frame.x << "," << c.shelf.frame.y;
}

TEST(ScreenShelves, AShelfAcrossTwoScreensIsInBothTexts) {
    // Reaches from 1400 to 1600 and so crosses the border at 1440. It is not clipped: the right
    // screen gets x = 1400 - 1440 = -40 and draws the part from 0 on.
    const Shelf wide = at(1400, 200, 200, 100);
    EXPECT_EQ(screenShelves({wide}, kMain)[0]["x"], 1400.0);
    EXPECT_EQ(screenShelves({wide}, kRight)[0]["x"], -40.0);
    EXPECT_EQ(screenShelves({wide}, kRight)[0]["y"], 100.0);
}

TEST(ScreenShelves, NoShelvesGiveAnEmptyArray) {
    // An nlohmann value that nothing was added to dumps as null unless it was made an array, so
    // the empty case is checked by itself.
    EXPECT_EQ(screenShelves({}, kMain).dump(), "[]");
}

}  // namespace
}  // namespace nivora
