#include <glib.h>
#include <gtest/gtest.h>

#include <thread>

#include "desktop/finder_poller.hpp"
#include "platform/linux/glib_main_loop.hpp"
#include "platform/linux/inotify_folder_watcher.hpp"
#include "platform/linux/worker_queue.hpp"
#include "platform/linux/xbel_recent_files.hpp"
#include "support/desktop_doubles.hpp"
#include "support/log_records.hpp"
#include "support/scripted_desktop.hpp"
#include "support/temp_dir.hpp"

// The poller on the real main loop, a real worker queue and a real folder watcher: a file that
// appears on the desktop brings a fresh report, delivered on the main thread.
namespace nivora {
namespace {

TEST(FinderPollerOnLinux, ANewDesktopFileBringsAFreshReportOnTheMainThread) {
    test::TempDir temp;
    temp.write("Desktop/a.txt", "a");
    GlibMainLoop main;
    WorkerQueueFactory queues;
    test::ScriptedDesktop desktop;
    desktop.icons = {{"a.txt", 100, 100}};
    test::FakeMouseWatch mouse;
    InotifyFolderWatcher folders;
    XbelRecentFiles recent(temp / "recently-used.xbel");
    test::LogRecords log;
    auto poller =
        FinderPoller::make({main, queues, desktop, mouse, folders, recent, temp / "Desktop"});

    const auto mainThread = std::this_thread::get_id();
    int reports = 0;
    bool allOnMain = true;
    poller->onUpdate = [&](const IconReport&) {
        allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
        if (++reports == 1)
            temp.write("Desktop/b.txt", "b");  // the watcher exists after the first listing
        else
            main.quit();
    };
    main.after(10, [&] { main.quit(); });  // well before the 30-second cadence
    poller->start();
    main.run();
    // A job on the poller's queue may hold it a moment longer and hand it to the main loop to
    // let go; it must be gone before the loop and the files it refers to are.
    std::weak_ptr<FinderPoller> gone = poller;
    poller.reset();
    while (!gone.expired()) g_main_context_iteration(nullptr, TRUE);

    EXPECT_GE(reports, 2);
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(log.count(LogLevel::warning, "desktop"), 0);
}

}  // namespace
}  // namespace nivora
