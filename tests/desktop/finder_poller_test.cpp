/*
 * Drives a FinderPoller with virtual clocks and fakes and watches what it reports. A query runs on
 * the queue clock and asks the scripted desktop for its icons; the report, with an age for each
 * name, is then handed to the main loop, where onUpdate is called. Queries come from start,
 * requests, clicks and folder changes. The tests check their timing, the reading of incomplete
 * answers, the two kinds of denied access and the end of the poller's life. Nothing is delivered
 * until a clock is moved.
 */
#include "desktop/finder_poller.hpp"

#include <gtest/gtest.h>

#include "platform/headless/virtual_clock.hpp"
#include "support/desktop_doubles.hpp"
#include "support/file_times.hpp"
#include "support/log_records.hpp"
#include "support/scripted_desktop.hpp"
#include "support/temp_dir.hpp"
#include "support/tricky_names.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;
using std::chrono::hours;
using test::setModified;

class FinderPollerTest : public ::testing::Test {
  protected:
    FinderPollerTest() {
        // The folder exists but stays empty: the two icons are known only to the scripted desktop
        // until a test writes files for them.
        fs::create_directory(desktopFolder);
        desktop.icons = {{"a.txt", 100, 200}, {"b.txt", 300, 200}};
        poller->onUpdate = [this](const IconReport& r) {
            reports.push_back(r);
            reportTimes.push_back(clock.mediaTime());
        };
        poller->onPermissionChange = [this] { ++permissionChanges; };
    }

    // Counts icon queries alone, whatever other scripts the desktop is asked to run.
    int queries() const { return desktop.count(DesktopScript::iconQuery); }

    test::TempDir temp;
    fs::path desktopFolder = temp / "Desktop";
    VirtualClock clock;
    test::ScriptedDesktop desktop;
    test::FakeMouseWatch mouse;
    test::FakeFolderWatcher folders;
    test::FakeRecentFiles recent;
    test::LogRecords log;
    // The same clock serves as main loop and as queue, so one advance both runs a query and
    // delivers its report. What the poller is made from must be declared above it.
    std::shared_ptr<FinderPoller> poller =
        FinderPoller::make({clock, clock, desktop, mouse, folders, recent, desktopFolder});
    std::vector<IconReport> reports;
    std::vector<double> reportTimes;
    int permissionChanges = 0;
};

TEST_F(FinderPollerTest, StartQueriesAtOnceThenEveryThirtySeconds) {
    poller->start();
    clock.advance(95);
    // 95 seconds leave room for the query at the start and three more; the next would come at 120.
    EXPECT_EQ(reportTimes, (std::vector<double>{0, 30, 60, 90}));
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports[0].names, (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(reports[0].centers, (std::vector<Point>{{100, 200}, {300, 200}}));
    EXPECT_EQ(reports[0].iconSize, 64);
}

TEST_F(FinderPollerTest, ThreeClicksMakeOneQueryAndOneSettle) {
    poller->start();
    clock.advance(5);
    // Drops the report that start caused, so only those caused by clicks are counted.
    reportTimes.clear();
    for (int i = 0; i < 3; ++i) {
        mouse.press(true);
        mouse.press(false);
        clock.advance(0.1);
    }
    clock.advance(10);
    // The last click came at 5.2 s.
    ASSERT_EQ(reportTimes.size(), 2u);
    // The clicks come at 5.0, 5.1 and 5.2, and the wait runs from the last: a query 0.4 s after
    // it, then one more 1.4 s later, once things have settled.
    EXPECT_NEAR(reportTimes[0], 5.6, 1e-9);
    EXPECT_NEAR(reportTimes[1], 7.0, 1e-9);
}

TEST_F(FinderPollerTest, ClicksElsewhereAskNothing) {
    poller->start();
    clock.advance(1);
    desktop.frontmost = false;
    mouse.press(false);
    // Put back so that the next press can be turned down only for its own arguments.
    desktop.frontmost = true;
    mouse.press(true, 2);
    clock.advance(5);
    // The one query is the one from start.
    EXPECT_EQ(queries(), 1);
}

TEST_F(FinderPollerTest, ImmediateRequestsMakeNoSettleQuery) {
    // Two requests for the same moment merge into one query, and ten more seconds bring no second
    // look as they would after a click.
    poller->request(0);
    poller->request(0);
    clock.advance(10);
    EXPECT_EQ(queries(), 1);
}

TEST_F(FinderPollerTest, RefusalSetsTheFlagAndWarnsOncePerRun) {
    desktop.error = ScriptError{kScriptNotPermitted, "Not authorised to send Apple events"};
    for (int i = 0; i < 3; ++i) {
        poller->request(0);
        // Lets each request become a query of its own; without this the three would merge and the
        // repetition would go untested.
        clock.advance(1);
    }
    EXPECT_TRUE(poller->finderDenied());
    EXPECT_EQ(permissionChanges, 1);
    EXPECT_TRUE(reports.empty());
    ASSERT_EQ(log.count(LogLevel::warning, "desktop"), 1);
    EXPECT_NE(log.all()[0].message.find(desktop.error->description()), std::string::npos)
        << "the warning gives the reason";

    // One good answer takes the flag back. That is the second permission change, and the first
    // report arrives with it.
    desktop.error.reset();
    poller->request(0);
    clock.advance(1);
    EXPECT_FALSE(poller->finderDenied());
    EXPECT_EQ(permissionChanges, 2);
    EXPECT_EQ(reports.size(), 1u);

    // Only kScriptNotPermitted counts as a refusal. This error leaves the flag and the number of
    // changes alone, and its warning is held back because one has already been given.
    desktop.error = ScriptError{-600, "Application isn't running"};
    poller->request(0);
    clock.advance(1);
    EXPECT_FALSE(poller->finderDenied());
    EXPECT_EQ(permissionChanges, 2);
    EXPECT_EQ(log.all().size(), 1u) << "one warning a run";
}

// Builds the second part of an icon answer, a list of {x, y} pairs; names below builds the third,
// and the icon size comes first.
Descriptor positions(std::vector<std::pair<int, int>> points) {
    std::vector<Descriptor> items;
    for (auto [x, y] : points)
        items.push_back(Descriptor::list({Descriptor::integer(x), Descriptor::integer(y)}));
    return Descriptor::list(std::move(items));
}

Descriptor names(std::vector<const char*> list) {
    std::vector<Descriptor> items;
    for (const char* n : list) items.push_back(Descriptor::text(n));
    return Descriptor::list(std::move(items));
}

TEST_F(FinderPollerTest, ShortAndMalformedResults) {
    // Positions are the one part that must be there: without them nothing is reported. A missing
    // size becomes 64 and missing names leave the list empty, while a list that is too short is
    // filled up with "". A position that is no pair takes its name with it, so that "good" stays
    // with {5, 6} and does not slip onto the place of "broken".
    struct Case {
        const char* what;
        Descriptor answer;
        bool reported;
        double iconSize;
        std::vector<Point> centers;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"nothing", Descriptor(), false, 0, {}, {}},
        {"size only", Descriptor::list({Descriptor::integer(48)}), false, 0, {}, {}},
        {"positions missing",
         Descriptor::list({Descriptor::integer(48), Descriptor()}),
         false,
         0,
         {},
         {}},
        {"no names",
         Descriptor::list({Descriptor::integer(48), positions({{1, 2}})}),
         true,
         48,
         {{1, 2}},
         {}},
        {"names missing",
         Descriptor::list({Descriptor::integer(48), positions({{1, 2}}), Descriptor()}),
         true,
         48,
         {{1, 2}},
         {}},
        {"no icon size",
         Descriptor::list({Descriptor(), positions({{1, 2}}), names({"x"})}),
         true,
         64,
         {{1, 2}},
         {"x"}},
        {"short names",
         Descriptor::list({Descriptor::integer(32), positions({{1, 2}, {3, 4}}), names({"x"})}),
         true,
         32,
         {{1, 2}, {3, 4}},
         {"x", ""}},
        {"empty desktop",
         Descriptor::list({Descriptor::integer(64), positions({}), names({})}),
         true,
         64,
         {},
         {}},
        {"a position that is no pair",
         Descriptor::list({Descriptor::integer(64),
                           Descriptor::list({Descriptor::list({Descriptor::integer(1)}),
                                             Descriptor::list({Descriptor::integer(5),
                                                               Descriptor::integer(6)})}),
                           names({"broken", "good"})}),
         true,
         64,
         {{5, 6}},
         {"good"}},
    };
    for (const Case& c : cases) {
        // Each case must see its own report and not the one before.
        reports.clear();
        desktop.iconAnswer = c.answer;
        poller->request(0);
        clock.advance(1);
        ASSERT_EQ(reports.size(), c.reported ? 1u : 0u) << c.what;
        if (!c.reported) continue;
        EXPECT_EQ(reports[0].iconSize, c.iconSize) << c.what;
        EXPECT_EQ(reports[0].centers, c.centers) << c.what;
        EXPECT_EQ(reports[0].names, c.names) << c.what;
        // Ages go with names, not with centers: the case without names has one center and no ages.
        EXPECT_EQ(reports[0].ages.size(), c.names.size()) << c.what;
        // A nameless icon is not the Desktop folder, whose own date is weeks before the clock.
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            if (c.names[i].empty()) {
                EXPECT_EQ(reports[0].ages[i], 0) << c.what;
            }
        }
    }
}

TEST_F(FinderPollerTest, NamesArriveUnchanged) {
    desktop.icons.clear();
    for (const auto& name : test::trickyNames) desktop.icons.push_back({name, 1, 1});
    poller->request(0);
    clock.advance(1);
    ASSERT_EQ(reports.size(), 1u);
    // Compared as a whole, so the order of the icons has to be kept as well.
    EXPECT_EQ(reports[0].names, test::trickyNames);
}

TEST_F(FinderPollerTest, AgesComeFromTheDesktopFolderAndTheRecentList) {
    const auto now = clock.now();
    temp.write("Desktop/a.txt", "a");
    temp.write("Desktop/b.txt", "b");
    setModified(desktopFolder / "a.txt", now - hours(24 * 20));
    setModified(desktopFolder / "b.txt", now - hours(24 * 20));
    // Opened later than it was changed, so b.txt counts as 2 days old while a.txt stays at 20.
    recent.entries[(desktopFolder / "b.txt").string()] = now - hours(24 * 2);

    poller->request(0);
    clock.advance(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NEAR(reports[0].ages[0], 20, 1e-6);
    EXPECT_NEAR(reports[0].ages[1], 2, 1e-6);
    // One reading of the recent list serves both icons.
    EXPECT_EQ(recent.reads, 1);
    EXPECT_EQ(poller->desk(), DeskAccess::ok);
    EXPECT_FALSE(poller->desktopDenied());
    EXPECT_EQ(permissionChanges, 0);
}

TEST_F(FinderPollerTest, BlockedDesktopGivesAgeZeroUntilRechecked) {
    temp.write("Desktop/a.txt", "a");
    setModified(desktopFolder / "a.txt", clock.now() - hours(24 * 90));
    // With the folder moved away its path cannot be listed, which stands in for refused access.
    // The file is 90 days old, so an age of 0 shows that it was not measured.
    fs::rename(desktopFolder, temp / "away");

    poller->request(0);
    clock.advance(1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].ages, (std::vector<double>{0, 0}));
    EXPECT_EQ(poller->desk(), DeskAccess::blocked);
    EXPECT_TRUE(poller->desktopDenied());
    EXPECT_EQ(permissionChanges, 1);
    // A blocked folder makes the ages 0 without a look at the recent list.
    EXPECT_EQ(recent.reads, 0);

    // The verdict stands until the user asks to check again.
    fs::rename(temp / "away", desktopFolder);
    poller->request(0);
    clock.advance(1);
    EXPECT_EQ(reports.back().ages, (std::vector<double>{0, 0}));

    // Asks again by itself: no request follows, yet a new report arrives.
    poller->recheckDesktop();
    clock.advance(1);
    EXPECT_EQ(poller->desk(), DeskAccess::ok);
    EXPECT_FALSE(poller->desktopDenied());
    EXPECT_EQ(permissionChanges, 2);
    // At least two virtual seconds have passed since the file was dated, which is more than the
    // 1e-6 days allowed elsewhere.
    EXPECT_NEAR(reports.back().ages[0], 90, 1e-3);
}

TEST_F(FinderPollerTest, FolderChangesAskAgainSoon) {
    poller->request(0);
    clock.advance(1);
    ASSERT_EQ(folders.watched, std::vector<fs::path>{desktopFolder});

    reportTimes.clear();
    folders.change();
    clock.advance(5);
    ASSERT_EQ(reportTimes.size(), 2u);
    // The change comes at 1.0, so the first query waits 0.6 s, a little longer than after a click.
    // The second follows 1.4 s later, as it does there.
    EXPECT_NEAR(reportTimes[0], 1.6, 1e-9);
    EXPECT_NEAR(reportTimes[1], 3.0, 1e-9);
    EXPECT_EQ(folders.watched.size(), 1u);  // watched once, at the first listing
}

TEST_F(FinderPollerTest, NothingArrivesOnceThePollerIsGone) {
    poller->start();
    // The query from start is still waiting because the clock has not moved, so it has to come to
    // nothing. The mouse watch outlives the poller as well and may still announce a press.
    poller.reset();
    clock.advance(100);
    EXPECT_TRUE(reports.empty());
    mouse.press(false);
    clock.advance(5);
    EXPECT_TRUE(reports.empty());
}

TEST(FinderPollerThreads, ReportsAndPermissionChangesArriveOnTheMainLoop) {
    VirtualClock main, queues;  // two clocks: what runs where shows
    test::ScriptedDesktop desktop;
    test::FakeMouseWatch mouse;
    test::FakeFolderWatcher folders;
    test::FakeRecentFiles recent;
    test::TempDir temp;
    // This folder does not exist, so the query finds the desktop blocked and there is a permission
    // change to deliver besides the report.
    auto poller =
        FinderPoller::make({main, queues, desktop, mouse, folders, recent, temp / "no desktop"});
    int reports = 0, permissionChanges = 0;
    poller->onUpdate = [&](const IconReport&) { ++reports; };
    poller->onPermissionChange = [&] { ++permissionChanges; };

    poller->request(0);
    // Runs the query on the queue only. The counts stay at 0 because the callbacks belong to the
    // main loop, which has not run yet.
    queues.advance(1);
    EXPECT_EQ(desktop.count(DesktopScript::iconQuery), 1);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(permissionChanges, 0);
    main.runPending();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(permissionChanges, 1);  // the Desktop folder is blocked
}

TEST(FinderPollerThreads, ThePollerNeverEndsOnItsOwnQueue) {
    // The owner lets go while a query runs on the queue.
    struct LettingGo : test::ScriptedDesktop {
        std::shared_ptr<FinderPoller>* owner = nullptr;
        ScriptOutcome run(const ScriptRequest& request) override {
            // Drops the owner's reference in the middle of a query, so that only the work in
            // progress keeps the poller alive.
            owner->reset();
            return ScriptedDesktop::run(request);
        }
    };
    VirtualClock main, queues;
    LettingGo desktop;
    test::FakeMouseWatch mouse;
    test::FakeFolderWatcher folders;
    test::FakeRecentFiles recent;
    test::TempDir temp;
    auto poller = FinderPoller::make({main, queues, desktop, mouse, folders, recent, temp.path()});
    // Watches the poller without keeping it alive.
    std::weak_ptr<FinderPoller> watch = poller;
    desktop.owner = &poller;
    poller->request(0);
    queues.advance(1);
    // The queue has finished, yet the last reference was passed on to the main loop and not
    // released here, where the destructor would have run on the queue.
    EXPECT_FALSE(watch.expired());
    // Running the main loop releases that reference, so the poller ends there.
    main.runPending();
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace nivora
