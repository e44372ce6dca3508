/*
 * Runs real copies and moves through GioFileTransfer and compares the report, the progress and the
 * files left on disk. transfer() starts a plan and turns GLib's default main context until the
 * report callback sets `done`; progress gathers on the way and may cancel the run. The fixture
 * gives each test a fresh source tree and an empty target folder, so the expected names and byte
 * sums follow from what its constructor writes.
 */
#include "platform/linux/gio_file_transfer.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>

#include "support/small_disk.hpp"
#include "support/temp_dir.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

struct Outcome {
    TransferReport report;
    std::vector<TransferProgress> progress;
};

// Runs the plan and turns the main loop until its report comes, or a generous deadline passes;
// `stop` is asked at each progress whether to cancel.
std::optional<Outcome> transfer(TransferPlan plan,
                                std::function<bool(const TransferProgress&)> stop = {}) {
    GioFileTransfer transfers;
    Outcome outcome;
    bool done = false, late = false;
    // The progress callback captures this by reference: cancel() gets the id that run() returned,
    // not the 0, once the assignment is done.
    FileTransfer::Id id = 0;
    id = transfers.run(
        std::move(plan),
        [&](const TransferProgress& now) {
            outcome.progress.push_back(now);
            if (stop && stop(now)) transfers.cancel(id);
        },
        [&](const TransferReport& report) {
            outcome.report = report;
            done = true;
        });
    // Besides setting the flag, the timeout wakes the blocking iteration below, so a transfer that
    // never reports ends the loop after 60 seconds instead of hanging the test.
    const guint deadline = g_timeout_add_seconds(
        60,
        [](gpointer flag) -> gboolean {
            *static_cast<bool*>(flag) = true;
            return G_SOURCE_REMOVE;
        },
        &late);
    while (!done && !late) g_main_context_iteration(nullptr, TRUE);
    // Once fired, the source has removed itself through G_SOURCE_REMOVE, and GLib complains about
    // removing an id it no longer knows. One still pending has to go, because it points at the
    // local `late`.
    if (!late) g_source_remove(deadline);
    // nullopt means only that no report came in time; a report full of problems is still an
    // Outcome.
    if (!done) return std::nullopt;
    return outcome;
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order, so the names are sorted; expected lists must be
    // written in byte order.
    std::sort(names.begin(), names.end());
    return names;
}

class GioFileTransferTest : public testing::Test {
  protected:
    GioFileTransferTest() {
        home.write("from/notes.txt", "notes");
        home.write("from/big.bin", std::string(3 << 20, 'b'));
        home.write("from/project/plan.txt", "plan");
        home.write("from/project/deep/more.txt", "more");
        // A relative target, stored as this text. A copied link must still read "plan.txt" and so
        // lead to the copy beside it, not back to the source.
        fs::create_symlink("plan.txt", home / "from/project/link");
        fs::create_directory(to);
    }
    // Declared first because the initialisers of `from` and `to` use it.
    test::TempDir home;
    fs::path from = home / "from";
    fs::path to = home / "to";
};

TEST_F(GioFileTransferTest, CopiesFilesAndWholeFoldersAndCountsTheWay) {
    const auto outcome = transfer({.mode = TransferMode::copy,
                                   .steps = {{from / "notes.txt", to / "notes (copy).txt"},
                                             {from / "big.bin", to / "big.bin"},
                                             {from / "project", to / "project"}},
                                   .refused = {}});
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->report.problems.empty());
    // `made` names the targets in the order of the steps, a folder once and not file by file.
    EXPECT_EQ(outcome->report.made,
              (std::vector<fs::path>{to / "notes (copy).txt", to / "big.bin", to / "project"}));
    // Only the copies: the rooms they were made in are gone.
    EXPECT_EQ(namesIn(to), (std::vector<std::string>{"big.bin", "notes (copy).txt", "project"}));
    EXPECT_EQ(test::readAll(to / "notes (copy).txt"), "notes");
    EXPECT_EQ(fs::file_size(to / "big.bin"), 3u << 20);
    EXPECT_EQ(test::readAll(to / "project/deep/more.txt"), "more");
    EXPECT_EQ(fs::read_symlink(to / "project/link"), "plan.txt");
    EXPECT_TRUE(fs::exists(from / "project/plan.txt"));

    ASSERT_FALSE(outcome->progress.empty());
    const TransferProgress& last = outcome->progress.back();
    // A folder is one step however much it holds: the three entries of the plan give 3, though
    // four regular files were copied.
    EXPECT_EQ(last.stepsDone, 3u);
    EXPECT_EQ(last.stepsTotal, 3u);
    // 3145728 bytes of big.bin, 5 of notes.txt and 4 each of plan.txt and more.txt make 3145741;
    // the link inside the folder adds nothing.
    EXPECT_EQ(last.bytesTotal, (3u << 20) + 5 + 4 + 4);
    EXPECT_EQ(last.bytesDone, last.bytesTotal);
}

TEST_F(GioFileTransferTest, MovesLeaveNothingBehind) {
    const auto outcome = transfer(
        {.mode = TransferMode::move,
         .steps = {{from / "notes.txt", to / "notes.txt"}, {from / "project", to / "project"}},
         .refused = {}});
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->report.problems.empty());
    EXPECT_EQ(test::readAll(to / "project/plan.txt"), "plan");
    // big.bin was not in the plan, so it alone stays; the moved folder leaves no empty shell
    // behind.
    EXPECT_EQ(namesIn(from), std::vector<std::string>{"big.bin"});
}

// Onto another file system a move is a copy, told as it goes, and the sources go once it is whole.
TEST_F(GioFileTransferTest, AMoveToAnotherFileSystemCopiesThenRemovesTheSource) {
    test::SmallDisk disk(16 << 10);
    if (!disk.mounted()) GTEST_SKIP() << "mounting a file system needs root";
    const auto outcome = transfer(
        {.mode = TransferMode::move,
         .steps = {{from / "big.bin", disk / "big.bin"}, {from / "project", disk / "project"}},
         .refused = {}});
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->report.problems.empty());
    EXPECT_EQ(outcome->report.made, (std::vector<fs::path>{disk / "big.bin", disk / "project"}));
    EXPECT_EQ(fs::file_size(disk / "big.bin"), 3u << 20);
    EXPECT_EQ(test::readAll(disk / "project/deep/more.txt"), "more");
    EXPECT_EQ(fs::read_symlink(disk / "project/link"), "plan.txt");
    EXPECT_EQ(namesIn(from), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(namesIn(disk.path()), (std::vector<std::string>{"big.bin", "project"}));
    // notes.txt is not in this plan, so its 5 bytes are missing from the sum: 3145728 + 4 + 4 =
    // 3145736.
    EXPECT_EQ(outcome->progress.back().bytesDone, (3u << 20) + 4 + 4);
}

// Cancel stops a copy within its file: nothing under the target's name, nothing left beside it.
TEST_F(GioFileTransferTest, ACancelledCopyLeavesNoPartialFile) {
    const fs::path large = from / "large.bin";
    std::ofstream(large).close();
    fs::resize_file(large, std::uintmax_t(1) << 30);  // sparse: copied byte by byte all the same
    const auto outcome =
        transfer({.mode = TransferMode::copy,
                  .steps = {{large, to / "large.bin"}, {from / "notes.txt", to / "notes.txt"}},
                  .refused = {}},
                 [](const TransferProgress& now) {
                     // True only when some bytes are across but not all 1073741824, so the cancel
                     // lands inside the large file and not before it or between two steps.
                     return now.bytesDone > 0 && now.bytesDone < (std::uint64_t(1) << 30);
                 });
    ASSERT_TRUE(outcome);
    EXPECT_TRUE(outcome->report.cancelled);
    // The small notes.txt after it is not made either: a cancel ends the whole plan, not just the
    // step under way.
    EXPECT_TRUE(outcome->report.made.empty());
    EXPECT_TRUE(outcome->report.problems.empty()) << "a cancel is no fault";
    EXPECT_TRUE(namesIn(to).empty());
    // Each step tells what it carries.
    ASSERT_FALSE(outcome->progress.empty());
    EXPECT_EQ(outcome->progress.back().current, large);
}

// Between the plan and the transfer another program took a target or removed a source: that step
// says why and changes nothing, the others still happen.
TEST_F(GioFileTransferTest, ATargetTakenOrASourceGoneMeanwhileChangesNothing) {
    for (const TransferMode mode : {TransferMode::copy, TransferMode::move}) {
        // A new target folder for each mode; otherwise the kept.txt made by the copy round would
        // block the same step in the move round.
        test::TempDir place;
        home.write("from/taken.txt", "mine");
        home.write("from/kept.txt", "kept");
        place.write("taken.txt", "theirs");
        const auto outcome = transfer({.mode = mode,
                                       .steps = {{from / "taken.txt", place / "taken.txt"},
                                                 {from / "gone.txt", place / "gone.txt"},
                                                 {from / "kept.txt", place / "kept.txt"}},
                                       .refused = {}});
        ASSERT_TRUE(outcome);
        // Problems come in the order of the steps, one sentence for each step that failed;
        // kept.txt, the last step, adds none and is still made.
        EXPECT_EQ(outcome->report.problems,
                  (std::vector<std::string>{
                      "\u201Ctaken.txt\u201D was left where it is: \u201Ctaken.txt\u201D is taken.",
                      "\u201Cgone.txt\u201D is no longer there."}));
        EXPECT_EQ(outcome->report.made, std::vector<fs::path>{place / "kept.txt"});
        EXPECT_EQ(test::readAll(place / "taken.txt"), "theirs");
        EXPECT_EQ(test::readAll(from / "taken.txt"), "mine");
        EXPECT_EQ(namesIn(place.path()), (std::vector<std::string>{"kept.txt", "taken.txt"}));
        // After a copy the source is still here; after a move it is already gone, and fs::remove
        // then returns false without throwing.
        fs::remove(from / "kept.txt");
    }
}

}  // namespace
}  // namespace nivora
