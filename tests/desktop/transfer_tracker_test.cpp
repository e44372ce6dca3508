/*
 * Drives TransferTracker without real waiting or copying: the tests move a virtual clock by hand,
 * ScriptedTransfer keeps the handlers it is given, and the fake windows list what is open. A test
 * runs a plan, advances the clock past kProgressWindowDelay to get a window, then calls the kept
 * handlers to play progress and end. Results come back through done into reports. The last test
 * checks progressShown alone, its wording and fraction.
 */
#include "desktop/transfer_tracker.hpp"

#include <gtest/gtest.h>

#include "platform/headless/virtual_clock.hpp"
#include "support/fake_icon_layer.hpp"

namespace nivora {
namespace {

// Transfers that go on until the test says how far they got and when they end.
class ScriptedTransfer : public FileTransfer {
  public:
    struct Run {
        ProgressHandler progress;
        DoneHandler done;
        bool cancelled = false;
    };
    // Ids begin at 101: the first run leaves one entry, 1 + 100, and cancel takes 101 off again to
    // find index 0. An unknown id makes at() throw.
    Id run(TransferPlan, ProgressHandler progress, DoneHandler done) override {
        runs.push_back({std::move(progress), std::move(done)});
        return runs.size() + 100;
    }
    void cancel(Id transfer) override { runs.at(transfer - 101).cancelled = true; }
    std::vector<Run> runs;
};

TransferPlan copying(const std::string& name) {
    return {TransferMode::copy, {{"/from/" + name, "/to/" + name}}, {}};
}

class TransferTrackerTest : public testing::Test {
  protected:
    VirtualClock clock;
    ScriptedTransfer transfers;
    test::FakeProgressWindows windows;
    // Declared after the clock, transfers and windows it is given, so it is built after them and
    // destroyed before them.
    TransferTracker tracker{clock, transfers, windows};
    std::vector<TransferReport> reports;
    FileTransfer::DoneHandler done = [this](const TransferReport& r) { reports.push_back(r); };
};

TEST_F(TransferTrackerTest, AShortTransferShowsNoWindow) {
    tracker.run(copying("notes.txt"), done);
    // Stops short of the delay, so the transfer is done before its window is due.
    clock.advance(kProgressWindowDelay * 0.9);
    transfers.runs[0].done({{"/to/notes.txt"}, {}, false});
    clock.advance(5);
    EXPECT_TRUE(windows.open.empty());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].made.size(), 1u);
}

TEST_F(TransferTrackerTest, ALongOneShowsHowItGoesUntilItEndsAndCancelStopsOnlyIt) {
    tracker.run(copying("film.mkv"), done);
    tracker.run(copying("other.iso"), done);
    // Comes before there is a window, so the tracker has to keep it: 250 of 1,000 million bytes is
    // the 0.25 seen below.
    transfers.runs[0].progress({250'000'000, 1'000'000'000, 0, 1, "/from/film.mkv"});
    clock.advance(kProgressWindowDelay + 0.1);
    ASSERT_EQ(windows.open.size(), 2u);
    auto* film = windows.open[0];
    ASSERT_TRUE(film->shown);
    EXPECT_EQ(film->shown->heading, "Copying \u201Cfilm.mkv\u201D");
    EXPECT_EQ(film->shown->detail, "250.0\u00A0MB of 1.0\u00A0GB");
    EXPECT_DOUBLE_EQ(film->shown->fraction, 0.25);
    // Before any progress, the first file and nothing done.
    EXPECT_EQ(windows.open[1]->shown->heading, "Copying \u201Cother.iso\u201D");
    EXPECT_DOUBLE_EQ(windows.open[1]->shown->fraction, 0);

    // With a window open, progress shows at once; the clock doesn't move here.
    transfers.runs[0].progress({500'000'000, 1'000'000'000, 0, 1, "/from/film.mkv"});
    EXPECT_DOUBLE_EQ(film->shown->fraction, 0.5);

    film->cancel();
    EXPECT_TRUE(transfers.runs[0].cancelled);
    EXPECT_FALSE(transfers.runs[1].cancelled);
    // The window stays until the transfer has stopped, and the report tells as ever.
    ASSERT_EQ(windows.open.size(), 2u);
    transfers.runs[0].done({{}, {}, true});
    ASSERT_EQ(windows.open.size(), 1u);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].cancelled);
    transfers.runs[1].done({});
    EXPECT_TRUE(windows.open.empty());
}

TEST_F(TransferTrackerTest, AWindowGoneWithItsTrackerLeavesTheTransferToItsEnd) {
    auto gone = std::make_unique<TransferTracker>(clock, transfers, windows);
    gone->run(copying("film.mkv"), done);
    clock.advance(kProgressWindowDelay + 0.1);
    ASSERT_EQ(windows.open.size(), 1u);
    // The handlers live on in transfers.runs, so the calls below reach them after the tracker is
    // destroyed; they must touch neither it nor reports.
    gone.reset();
    EXPECT_TRUE(windows.open.empty());
    transfers.runs[0].progress({1, 2, 0, 1, "/from/film.mkv"});
    transfers.runs[0].done({});
    EXPECT_TRUE(reports.empty());
}

TEST(ProgressShown, SaysWhatIsCarriedAndHowFar) {
    struct Case {
        TransferMode mode;
        TransferProgress progress;
        std::string heading, detail;
        double fraction;
    };
    // Progress holds bytes done, bytes in all, items done, items in all and the current path. One
    // of three done means item 2; three of three would give 4 and stays at 3. A single item gets
    // no item count, and 0 of 0 bytes gives 0, not the NaN of a plain division.
    for (const Case& c : {
             Case{TransferMode::copy,
                  {0, 0, 0, 1, "/a/empty"},
                  "Copying \u201Cempty\u201D",
                  "0 bytes of 0 bytes",
                  0},
             Case{TransferMode::move,
                  {3'000'000, 4'000'000, 1, 3, "/a/photos"},
                  "Moving \u201Cphotos\u201D",
                  "3.0\u00A0MB of 4.0\u00A0MB (item 2 of 3)",
                  0.75},
             // The last step's end: never "item 4 of 3".
             Case{TransferMode::copy,
                  {4'000'000, 4'000'000, 3, 3, "/a/last"},
                  "Copying \u201Clast\u201D",
                  "4.0\u00A0MB of 4.0\u00A0MB (item 3 of 3)",
                  1},
         }) {
        const ProgressShown shown = progressShown(c.mode, c.progress);
        EXPECT_EQ(shown.heading, c.heading);
        EXPECT_EQ(shown.detail, c.detail);
        EXPECT_DOUBLE_EQ(shown.fraction, c.fraction);
    }
}

}  // namespace
}  // namespace nivora
