/*
 * Reads real files through readFile: first some that give text, then paths that cannot, whose
 * errors are checked for kind, wording and code. Each test builds its files in a temporary folder
 * of its own and adds a path under /proc.
 */
#include "base/atomic_file.hpp"

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

TEST(ReadFile, GivesTheWholeFile) {
    test::TempDir dir;
    // Long enough that a reader working in blocks has to loop and join the pieces.
    const std::string big(300000, 'x');
    EXPECT_EQ(readFile(dir.write("big", big)).value(), big);
    EXPECT_EQ(readFile(dir.write("empty", "")).value(), "");
    // Kernel files report no size but have contents.
    EXPECT_NE(readFile("/proc/self/status").value().find("Pid:"), std::string::npos);
}

TEST(ReadFile, SaysWhatItFoundInsteadOfAFile) {
    test::TempDir dir;
    fs::create_directory(dir / "folder");
    dir.write("plain", "x");
    const struct {
        fs::path path;
        const char* says;
        ErrorKind kind;
    } cases[] = {
        {dir / "folder", "folder", ErrorKind::invalid},
        {dir / "absent", "missing", ErrorKind::notFound},
        {dir / "plain" / "below", "missing", ErrorKind::notFound},
        {"/proc/self/mem", "unreadable", ErrorKind::io},  // opens, but reading its start fails
    };
    for (const auto& c : cases) {
        auto text = readFile(c.path);
        ASSERT_FALSE(text) << c.path;
        EXPECT_NE(text.error().text.find(c.says), std::string::npos) << text.error().text;
        EXPECT_EQ(text.error().kind, c.kind) << text.error().text;
        // Each of these errors carries a system code, even the folder, whose kind is invalid.
        EXPECT_NE(text.error().code, 0) << text.error().text;
    }
}

}  // namespace
}  // namespace nivora
