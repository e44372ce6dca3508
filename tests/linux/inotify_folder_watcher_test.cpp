/*
 * Changes a real folder and checks what InotifyFolderWatcher tells about it. Notices go through
 * the `target` scheduler: the test draws them with runNext(), and the callback adds to `changes`,
 * `names` and `whole`. Each test therefore acts first, then draws notices until what it waits for
 * has come or runNext() returns false.
 */
#include "platform/linux/inotify_folder_watcher.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include "support/temp_dir.hpp"
#include "support/waiting_scheduler.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

class InotifyFolderWatcherTest : public ::testing::Test {
  protected:
    test::TempDir temp;
    // Only a path: each test decides whether a folder, a file or nothing stands there. It needs
    // `temp` declared before it.
    fs::path folder = temp / "Desktop";
    InotifyFolderWatcher watcher;
    test::WaitingScheduler target;
    int changes = 0;
    std::set<std::string> names;  // told since the last clear
    bool whole = false;

    // The callback writes to this fixture, so the returned watch must not outlive it. Null when
    // the path cannot be watched.
    std::unique_ptr<FolderWatch> watch() {
        return watcher.watch(folder, target, [this](const FolderChange& change) {
            ++changes;
            names.insert(change.names.begin(), change.names.end());
            // Stays set once a notice has said it, until the test ends.
            whole |= change.whole;
        });
    }
    // Runs what the watcher tells until these names were all told; false when they never are.
    // A burst may come in more than one notice on a busy machine.
    bool told(const std::set<std::string>& expected) {
        // std::includes needs sorted ranges, which std::set gives. Extra names do no harm: {a.txt,
        // b.txt} told satisfies an expected {b.txt}.
        while (!std::includes(names.begin(), names.end(), expected.begin(), expected.end()))
            if (!target.runNext()) return false;
        return true;
    }
};

TEST_F(InotifyFolderWatcherTest, EntriesComingGoingRenamedAndWrittenAreToldByName) {
    fs::create_directory(folder);
    auto w = watch();
    ASSERT_TRUE(w);
    struct Step {
        const char* what;
        std::function<void()> act;
        // A rename inside tells the old and the new name; a move in or out tells the one name this
        // folder had or got.
        std::set<std::string> names;
    } steps[] = {
        {"a file appears", [&] { temp.write("Desktop/a.txt", "a"); }, {"a.txt"}},
        {"renamed inside",
         [&] { fs::rename(folder / "a.txt", folder / "b.txt"); },
         {"a.txt", "b.txt"}},
        {"moved away", [&] { fs::rename(folder / "b.txt", temp / "b.txt"); }, {"b.txt"}},
        {"moved in", [&] { fs::rename(temp / "b.txt", folder / "c.txt"); }, {"c.txt"}},
        {"written in place",
         [&] { std::ofstream(folder / "c.txt", std::ios::trunc) << "longer than before"; },
         {"c.txt"}},
        {"deleted", [&] { fs::remove(folder / "c.txt"); }, {"c.txt"}},
        {"a folder appears", [&] { fs::create_directory(folder / "Projects"); }, {"Projects"}},
    };
    for (const Step& step : steps) {
        // Without this, the c.txt told by "moved in" would satisfy "written in place" before any
        // new notice came.
        names.clear();
        step.act();
        EXPECT_TRUE(told(step.names)) << step.what;
    }
    // Has to stand before the folder itself is renamed, which is what sets it.
    EXPECT_FALSE(whole) << "each change came with its names";

    // The folder itself gone: no names tell what is there now.
    fs::rename(folder, temp / "Old Desktop");
    while (!whole) ASSERT_TRUE(target.runNext()) << "the folder itself is renamed";
}

// Whatever takes the Desktop's place is watched from then on: a change inside it is noticed.
TEST_F(InotifyFolderWatcherTest, AFolderPutInItsPlaceIsWatchedInstead) {
    fs::create_directory(folder);
    auto w = watch();
    ASSERT_TRUE(w);
    const fs::path elsewhere = temp / "Elsewhere";
    fs::create_directory(elsewhere);
    // The steps build on each other, so their order matters. Those that write a.txt and b.txt
    // leave the watched path itself alone, so only a watch on the folder now in place can notice
    // them; b.txt is written through Elsewhere and must be noticed through the link.
    struct Step {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"moved away", [&] { fs::rename(folder, temp / "Old Desktop"); }},
        {"a new folder made there", [&] { fs::create_directory(folder); }},
        {"a file in the new folder", [&] { temp.write("Desktop/a.txt", "a"); }},
        {"removed", [&] { fs::remove_all(folder); }},
        {"a file put there", [&] { temp.write("Desktop", "not a folder"); }},
        {"the file removed", [&] { fs::remove(folder); }},
        {"a link to another folder put there",
         [&] { fs::create_directory_symlink(elsewhere, folder); }},
        {"a file in the linked folder", [&] { temp.write("Elsewhere/b.txt", "b"); }},
    };
    for (const Step& step : steps) {
        const int before = changes;
        step.act();
        ASSERT_TRUE(target.runNext()) << step.what;
        // Counts notices instead of comparing names, as a replaced folder need not come with any.
        EXPECT_GT(changes, before) << step.what;
    }
}

TEST_F(InotifyFolderWatcherTest, AMissingFolderCannotBeWatched) {
    EXPECT_EQ(watch(), nullptr);
    temp.write("Desktop", "a file, not a folder");
    // Something at the path is not enough: a plain file gives null just as an empty place does.
    EXPECT_EQ(watch(), nullptr);
}

TEST_F(InotifyFolderWatcherTest, NothingArrivesAfterTheWatchIsGone) {
    fs::create_directory(folder);
    // The watch ends within this statement, before the file is written, so nothing may be queued
    // on `target` for it.
    watch().reset();
    temp.write("Desktop/a.txt", "a");
    EXPECT_EQ(target.waiting(), 0u);
}

}  // namespace
}  // namespace nivora
