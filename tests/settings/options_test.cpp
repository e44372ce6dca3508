/*
 * Checks how options are looked up among the command line words and how the web assets are located
 * from the executable's path. The asset tests build small directory trees in a temporary directory
 * and pass the executable as the first word of Options.
 */
#include "settings/options.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include "app/asset_root.hpp"
#include "support/temp_dir.hpp"

namespace nivora {

TEST(Options, FirstOccurrenceAndTheWordAfterIt) {
    Options options({"nivora", "--scene", "paris", "--scene", "rome", "--pause", "--fall"});
    EXPECT_EQ(options.value("--scene"), "paris");
    EXPECT_TRUE(options.has("--pause"));
    EXPECT_FALSE(options.value("--fall")) << "nothing follows";
    EXPECT_FALSE(options.has("--web"));
    EXPECT_EQ(options.value("--pause"), "--fall") << "the next word, whatever it is";
    EXPECT_FALSE(Options({"--pause"}).has("--pause")) << "the first word is the executable";
}

TEST(AssetRoot, FoundFromTheExecutable) {
    test::TempDir dir;
    auto exe = dir.write("build/bin/nivora", "");
    std::filesystem::create_directory_symlink(dir / "build", dir / "link");
    // No web directory exists in this tree, so build/web is the answer even without a file to
    // confirm it.
    EXPECT_EQ(findAssetRoot(Options({exe.string()})), dir / "build/web");
    EXPECT_EQ(findAssetRoot(Options({(dir / "link/bin/nivora").string()})), dir / "build/web")
        << "links resolved first";

    auto installed = dir.write("usr/bin/nivora", "");
    // With this page in place the installed layout, share/nivora/web beside bin, is chosen over
    // usr/web. An explicit --web then wins over both.
    dir.write("usr/share/nivora/web/winter5.html", "");
    EXPECT_EQ(findAssetRoot(Options({installed.string()})), dir / "usr/share/nivora/web");
    EXPECT_EQ(findAssetRoot(Options({installed.string(), "--web", "/elsewhere"})), "/elsewhere");
}

// Desktop launchers and the autostart entry start "nivora" by name, found through PATH.
TEST(AssetRoot, BareNameIsLookedUpThroughPath) {
    test::TempDir dir;
    dir.write("first/bin/nivora", "");  // not executable: skipped
    auto installed = dir.write("usr/bin/nivora", "");
    chmod(installed.c_str(), 0755);
    dir.write("usr/share/nivora/web/winter5.html", "");
    const char* saved = std::getenv("PATH");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string oldPath = saved ? saved : "";
    setenv("PATH", ((dir / "first/bin").string() + ":" + (dir / "usr/bin").string()).c_str(), 1);
    EXPECT_EQ(findAssetRoot(Options({"nivora"})), dir / "usr/share/nivora/web")
        << "the first executable file of that name, as a shell finds it";
    // PATH belongs to the whole process, so later tests would inherit the change. The check above
    // is an EXPECT, which lets a failing test still get here.
    setenv("PATH", oldPath.c_str(), 1);
}

}  // namespace nivora
