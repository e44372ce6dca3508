/*
 * Checks reading a whole file into memory and replacing a file's contents in one step. The read
 * cases make their files, folders, links and FIFO in a temporary folder and compare what readFile
 * gives, or the kind, code and text of its error. The write case keeps one file on a small mounted
 * disk through all its rounds, so each round depends on the one before having left the old
 * contents there and the disk usable again.
 */
#include "base/atomic_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/small_disk.hpp"
#include "support/temp_dir.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

TEST(ReadFile, GivesTheWholeFile) {
    test::TempDir dir;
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
    // A path below a plain file fails in the system with a different code than an absent name
    // (ENOTDIR, not ENOENT), yet both must come out as missing and notFound.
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
        EXPECT_NE(text.error().code, 0) << text.error().text;
    }
}

// Things in place of a stored file that a plain read would wait on for good (a FIFO with no
// writer) or read without end (a device): refused at once, without reading.
TEST(ReadFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
    test::TempDir dir;
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir / "zeros");
    // The relative target is resolved from the link's own folder, so this reaches the FIFO above
    // whatever the working directory is.
    fs::create_symlink("fifo", dir / "to fifo");
    // The kind is judged after links are followed. /dev/null would end at once and read as empty,
    // so it shows that a device is refused for what it is and not for how long it takes.
    for (const fs::path& path :
         {dir / "fifo", dir / "zeros", dir / "to fifo", fs::path("/dev/null")}) {
        auto text = readFile(path);
        ASSERT_FALSE(text) << path;
        EXPECT_EQ(text.error().kind, ErrorKind::invalid) << path;
        EXPECT_NE(text.error().text.find("not a regular file"), std::string::npos)
            << text.error().text;
    }
}

TEST(ReadFile, StopsAtItsSizeLimit) {
    test::TempDir dir;
    const fs::path file = dir.write("big", std::string(1001, 'x'));
    // The limit is inclusive: 1001 bytes pass a limit of 1001 and fail one of 1000.
    EXPECT_EQ(readFile(file, 1001).value().size(), 1001u);
    auto text = readFile(file, 1000);
    ASSERT_FALSE(text);
    EXPECT_EQ(text.error().code, EFBIG);
    EXPECT_NE(text.error().text.find("larger than 1000 bytes"), std::string::npos)
        << text.error().text;
    // Kernel files report no size: the limit holds while reading.
    EXPECT_EQ(readFile("/proc/self/maps", 10).error().code, EFBIG);
}

// A write that cannot finish leaves the old file whole and nothing else behind, and says why.
TEST(WriteFileAtomically, AFullOrReadOnlyDiskKeepsTheOldFile) {
    test::SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    const fs::path file = disk / "settings.json";
    // Written while the disk still has room, since every later round compares against these
    // contents.
    ASSERT_TRUE(writeFileAtomically(file, "old"));
    const struct {
        const char* what;
        int code;
        ErrorKind kind;
    } cases[] = {{"full", ENOSPC, ErrorKind::io}, {"read-only", EROFS, ErrorKind::denied}};
    for (const auto& c : cases) {
        if (c.code == ENOSPC) disk.fill();
        if (c.code == EROFS) disk.setReadOnly(true);
        auto written = writeFileAtomically(file, std::string(20000, 'n'));
        ASSERT_FALSE(written) << c.what;
        EXPECT_EQ(written.error().code, c.code) << written.error().text;
        EXPECT_EQ(written.error().kind, c.kind) << written.error().text;
        EXPECT_NE(written.error().text.find(file.string()), std::string::npos);
        EXPECT_EQ(test::readAll(file), "old") << c.what;
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(disk.path()))
            names.push_back(e.path().filename());
        // The disk's own filler is set aside, so anything else listed beside settings.json was
        // left by the failed write.
        std::erase(names, ".filler");
        EXPECT_EQ(names, std::vector<std::string>{"settings.json"})
            << "no temporary left: " << c.what;
        // Writing comes back first, because nothing can be deleted from a read-only file system to
        // make room.
        disk.setReadOnly(false);
        disk.makeRoom();
    }
    // The same path takes a new text after both failures, so neither left anything that blocks a
    // later write.
    EXPECT_TRUE(writeFileAtomically(file, "new"));
    EXPECT_EQ(test::readAll(file), "new");
}

}  // namespace
}  // namespace nivora
