/*
 * Lists real folders made on disk and compares the outcome with entries built by hand, then checks
 * that a missing path and a plain file give no list.
 */
#include "desktop/desktop_entries.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/temp_dir.hpp"
#include "support/tricky_names.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

TEST(DesktopEntries, EveryNameTheFolderHoldsIsListedAsItsBytes) {
    test::TempDir dir;
    std::vector<std::string> names = test::oddNames;
    names.insert(names.end(), test::trickyNames.begin(), test::trickyNames.end());
    for (const std::string& name : names) dir.write("Desktop/" + name, name);
    dir.write("Desktop/.hidden", "x");
    fs::create_directories(dir / "Desktop/Folder");
    fs::create_directory_symlink("Folder", dir / "Desktop/Link to folder");
    fs::create_symlink("nowhere", dir / "Desktop/Broken link");

    auto entries = listDesktop(dir / "Desktop");
    ASSERT_TRUE(entries);
    std::vector<DesktopEntry> expected;
    for (const std::string& name : names) expected.push_back({name, false});
    expected.push_back({"Folder", true});
    // A link to a folder counts as a folder, while a link that leads nowhere is still listed, as a
    // plain entry.
    expected.push_back({"Link to folder", true});
    expected.push_back({"Broken link", false});
    // Names sort by their bytes, and the comparison passes only if listDesktop returns its entries
    // in this order.
    std::sort(expected.begin(), expected.end(),
              [](const DesktopEntry& a, const DesktopEntry& b) { return a.name < b.name; });
    EXPECT_EQ(*entries, expected);
}

TEST(DesktopEntries, AFolderThatCannotBeListedSaysSo) {
    test::TempDir dir;
    EXPECT_FALSE(listDesktop(dir / "absent"));
    EXPECT_FALSE(listDesktop(dir.write("a file", "x")));
}

}  // namespace
}  // namespace nivora
