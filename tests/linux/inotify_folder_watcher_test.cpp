/*
 * Checks the folder watcher against real file changes in a temporary folder. The watcher posts its
 * notifications to a scheduler that only stores them; the test then runs them on its own thread
 * through runNext, which is where the change counter grows. The counter therefore needs no lock,
 * while the job list, filled from outside the test's thread, does.
 */
#include "platform/linux/inotify_folder_watcher.hpp"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "support/temp_dir.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Runs posted jobs on the test's thread when it waits for them.
class WaitingScheduler : public Scheduler {
  public:
    void post(Job job) override {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        ready_.notify_all();
    }
    TimerId after(double, Job job) override {
        // Delays are ignored: a timer's job waits in the same list as a post, and the id 0 cannot
        // cancel it.
        post(std::move(job));
        return 0;
    }
    TimerId every(double, Job job) override {
        post(std::move(job));
        return 0;
    }
    void cancel(TimerId) override {}

    // Runs what was posted; false when nothing came within a generous while.
    bool runNext() {
        std::unique_lock lock(mutex_);
        if (!ready_.wait_for(lock, 10s, [&] { return !jobs_.empty(); })) return false;
        auto jobs = std::move(jobs_);
        jobs_.clear();
        // The lock is released before the jobs run, so that a job may post again without blocking
        // on the same mutex.
        lock.unlock();
        for (auto& job : jobs) job();
        return true;
    }
    std::size_t waiting() {
        std::lock_guard lock(mutex_);
        return jobs_.size();
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<Job> jobs_;
};

class InotifyFolderWatcherTest : public ::testing::Test {
  protected:
    test::TempDir temp;
    // The path is built from temp, which must therefore be declared first.
    fs::path folder = temp / "Desktop";
    InotifyFolderWatcher watcher;
    WaitingScheduler target;
    int changes = 0;

    std::unique_ptr<FolderWatch> watch() {
        return watcher.watch(folder, target, [this] { ++changes; });
    }
};

TEST_F(InotifyFolderWatcherTest, EntriesComingGoingAndRenamedAreNoticed) {
    fs::create_directory(folder);
    auto w = watch();
    ASSERT_TRUE(w);
    struct Step {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"a file appears", [&] { temp.write("Desktop/a.txt", "a"); }},
        {"renamed inside", [&] { fs::rename(folder / "a.txt", folder / "b.txt"); }},
        {"moved away", [&] { fs::rename(folder / "b.txt", temp / "b.txt"); }},
        {"moved in", [&] { fs::rename(temp / "b.txt", folder / "c.txt"); }},
        {"deleted", [&] { fs::remove(folder / "c.txt"); }},
        {"a folder appears", [&] { fs::create_directory(folder / "Projects"); }},
        {"the folder itself is renamed", [&] { fs::rename(folder, temp / "Old Desktop"); }},
    };
    // The steps depend on their order, each starting from the files the one before left: b.txt
    // must have been moved out before it can come back as c.txt. More than one notification per
    // step is accepted.
    for (const Step& step : steps) {
        const int before = changes;
        step.act();
        ASSERT_TRUE(target.runNext()) << step.what;
        EXPECT_GT(changes, before) << step.what;
    }
}

TEST_F(InotifyFolderWatcherTest, AMissingFolderCannotBeWatched) {
    EXPECT_EQ(watch(), nullptr);
    temp.write("Desktop", "a file, not a folder");
    EXPECT_EQ(watch(), nullptr);
}

TEST_F(InotifyFolderWatcherTest, NothingArrivesAfterTheWatchIsGone) {
    fs::create_directory(folder);
    // The watch ends here, before the file is written.
    watch().reset();
    temp.write("Desktop/a.txt", "a");
    EXPECT_EQ(target.waiting(), 0u);
}

}  // namespace
}  // namespace nivora
