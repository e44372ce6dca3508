// The Desktop folder changing under the running program: removed, a file in its place, a link to
// a folder holding link loops, another file system mounted over it. The icons empty or follow
// the folder that is there, nothing crashes, and the shelves are kept for when it comes back. The
// Desktop set to another folder in user-dirs.dirs is followed too.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <functional>
#include <optional>

#include "base/atomic_file.hpp"
#include "desktop/icon_places.hpp"
#include "gui/command.hpp"
#include "gui/program_env.hpp"
#include "support/process.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

const char* kShelves = R"([{"id": "S1", "name": "Work", "x": 40, "y": 60, "w": 300, "h": 120}])";

class DesktopFolder : public ::testing::Test, protected test::ProgramHome {
  protected:
    void SetUp() override {
        home.write(".local/share/Nivora/shelves.json", kShelves);
        home.write("Desktop/first.txt", "x");
        nivora.emplace(test::programPath(), std::vector<std::string>{"--skip-welcome"}, env());
    }
    void TearDown() override {
        if (mounted) ::umount2(desktop.c_str(), MNT_DETACH);
        nivora->terminate();
        EXPECT_EQ(nivora->wait(10), 0) << nivora->errorOutput();
    }
    // Whether the icon layer has placed an icon of this name: it shows it.
    bool placed(const std::string& name) const {
        return loadIconPlaces(home / ".local/share/Nivora/icon-places.json", {0, 0}).count(name);
    }
    // A file made in the folder the Desktop now is shows as an icon.
    bool followed(const std::string& name) {
        home.write("Desktop/" + name, name);
        return test::waitUntil([&] { return placed(name); }, 30);
    }
    bool running() { return !nivora->wait(0); }

    fs::path desktop = home / "Desktop";
    bool mounted = false;
    std::optional<test::Process> nivora;
};

TEST_F(DesktopFolder, TheIconsFollowWhateverFolderIsThereAndTheShelvesAreKept) {
    ASSERT_TRUE(test::waitUntil([&] { return placed("first.txt"); }, 90)) << nivora->errorOutput();
    const fs::path loops = home / "Loops";
    fs::create_directories(loops);
    fs::create_symlink("self", loops / "self");             // a link that names itself
    fs::create_directory_symlink(loops, loops / "around");  // a folder inside itself
    struct Step {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"removed, then made again",
         [&] {
             fs::remove_all(desktop);
             ASSERT_TRUE(running());
             fs::create_directory(desktop);
         }},
        {"moved away and a new folder made in its place",
         [&] {
             fs::rename(desktop, home / "Desktop moved");
             fs::create_directory(desktop);
         }},
        {"a file in its place, then a folder again",
         [&] {
             fs::remove_all(desktop);
             home.write("Desktop", "not a folder");
             ASSERT_TRUE(running());
             fs::remove(desktop);
             fs::create_directory(desktop);
         }},
        {"a link to a folder holding link loops",
         [&] {
             fs::remove_all(desktop);
             fs::create_directory_symlink(loops, desktop);
         }},
    };
    int made = 0;
    for (const Step& step : steps) {
        step.change();
        ASSERT_TRUE(running()) << step.what << "\n" << nivora->errorOutput();
        EXPECT_TRUE(followed("new " + std::to_string(++made) + ".txt")) << step.what;
    }
    EXPECT_TRUE(placed("self")) << "a link that names itself shows as a file";

    // Another file system mounted over the Desktop, and taken away again (only where the tests
    // may mount: as root).
    fs::remove(desktop);
    fs::create_directory(desktop);
    ASSERT_TRUE(followed("under the mount.txt"));
    mounted = ::mount("nivora-test", desktop.c_str(), "tmpfs", 0, "size=1m") == 0;
    if (mounted) {
        EXPECT_TRUE(followed("on the mount.txt"));
        EXPECT_TRUE(test::waitUntil([&] { return !placed("under the mount.txt"); }));
        mounted = ::umount2(desktop.c_str(), MNT_DETACH) != 0;
        EXPECT_TRUE(test::waitUntil([&] { return placed("under the mount.txt"); }));
    }
    EXPECT_TRUE(running()) << nivora->errorOutput();
    EXPECT_EQ(readFile(home / ".local/share/Nivora/shelves.json").value_or(""), kShelves);
}

// user-dirs.dirs set to another folder while running, as xdg-user-dirs-update writes it: the
// icons are the new folder's, and new files there show.
TEST_F(DesktopFolder, AnotherFolderSetInTheUserDirectoriesIsFollowed) {
    ASSERT_TRUE(test::waitUntil([&] { return placed("first.txt"); }, 90)) << nivora->errorOutput();
    home.write("Schreibtisch/hier.txt", "x");
    ASSERT_TRUE(writeFileAtomically(home / ".config/user-dirs.dirs",
                                    "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"));
    EXPECT_TRUE(test::waitUntil([&] { return placed("hier.txt") && !placed("first.txt"); }, 30));
    home.write("Schreibtisch/neu.txt", "x");
    EXPECT_TRUE(test::waitUntil([&] { return placed("neu.txt"); }, 30));
    EXPECT_TRUE(running()) << nivora->errorOutput();
}

}  // namespace
}  // namespace nivora
