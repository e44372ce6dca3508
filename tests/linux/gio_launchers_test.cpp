/*
 * Reads launch facts and commands from real .desktop files, trusts one of them, and links files
 * into a folder, all below a temporary directory. The facts are compared before trustLauncher
 * runs, since trusting changes them and needs a session bus that may not be there.
 */
#include "platform/linux/gio_launchers.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/linux/gio_file_actions.hpp"
#include "support/temp_dir.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

TEST(GioLaunchers, TheFactsOfRealFilesAndTrustingOne) {
    test::TempDir dir;
    // Before GLib first reads it: the system's application folders are this test's.
    setenv("XDG_DATA_DIRS", (dir / "system").c_str(), 1);
    const std::string entry =
        "[Desktop Entry]\nType=Application\nName=Mail\nExec=mail --compose %U\n";
    const fs::path packaged = dir.write("system/applications/mail.desktop", entry);
    const fs::path saved = dir.write("Desktop/invoice.pdf.desktop", entry);
    const fs::path script = dir.write("Desktop/run.sh", "#!/bin/sh\n");
    fs::permissions(script, fs::perms::owner_all);
    // The link sits on the desktop but leads into the system's application folder. That sets its
    // fourth fact, which stays false for `saved` although both hold the same text.
    fs::create_symlink(packaged, dir / "Desktop/mail.desktop");
    struct Case {
        fs::path entry;
        LaunchFacts facts;
    };
    const Case cases[] = {
        {saved, {true, false, false, false}},
        {script, {false, false, false, false}},  // not a launcher, whatever its mode
        {dir / "Desktop/mail.desktop", {true, false, false, true}},
    };
    for (const Case& c : cases) EXPECT_EQ(launchFactsOf(c.entry), c.facts) << c.entry;
    // As written, never expanded.
    EXPECT_EQ(launcherCommand(saved), "mail --compose %U");
    // A file that is no launcher gives an empty command.
    EXPECT_EQ(launcherCommand(script), "");

    const auto trusted = trustLauncher(saved);
    ASSERT_TRUE(trusted) << trusted.error().text << ": needs gvfs and a session bus";
    // Trusting turns on the second and third facts together; the first and fourth stay as they
    // were.
    EXPECT_EQ(launchFactsOf(saved), (LaunchFacts{true, true, true, false}));
}

TEST(GioLaunchers, ALinkNeverReplacesWhatIsThere) {
    test::TempDir dir;
    const fs::path a = dir.write("from/a.txt", "a"), b = dir.write("from/b.txt", "b");
    dir.write("to/b.txt", "kept");
    GioFileActions files;
    const auto failed = files.link({a, b}, dir / "to");
    EXPECT_EQ(fs::read_symlink(dir / "to/a.txt"), a);
    // The taken b.txt comes back as one message that names it, while a.txt is linked.
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("b.txt"), std::string::npos);
    EXPECT_EQ(test::readAll(dir / "to/b.txt"), "kept");
}

}  // namespace
}  // namespace nivora
