#include "base/log.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <regex>
#include <sstream>
#include <thread>
#include <vector>

#include "support/small_disk.hpp"
#include "support/temp_dir.hpp"

namespace nivora {

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override { setLogFile(file); }
    // The observers set below refer to locals of their test, so none may stay in place once the
    // test has ended.
    void TearDown() override {
        setLogFile({});
        setLogObserver({});
    }
    test::TempDir dir;
    // Built from dir, which must therefore be declared first. The Nivora folder does not exist
    // yet; the first log call has to make it.
    std::filesystem::path file = dir / "Nivora/debug.log";
    const Log log{"render"};
};

TEST_F(LogTest, FirstCallMakesFolderAndFileWithLevelComponentAndTimestamp) {
    log.info("first frame");
    log.warning("two\nlines");
    std::string text = test::readAll(file);
    // In these raw strings \n is the regex's own escape for a line break, so the second message
    // must reach the file with its break intact.
    std::regex line(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ info render: first frame\n)"
                    R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ warning render: two\nlines\n)");
    EXPECT_TRUE(std::regex_match(text, line)) << text;
}

TEST_F(LogTest, FileOverTheLimitStartsAnew) {
    // The size before writing decides: a file of 100000 bytes still takes the 39 of this line,
    // while one of 100001 is replaced.
    dir.write("Nivora/debug.log", std::string(100000, 'x'));
    log.info("kept");
    const auto lineSize = 20u + 1 + 4 + 1 + 8 + 4 + 1;  // time, level, "render: ", "kept\n"
    EXPECT_EQ(std::filesystem::file_size(file), 100000u + lineSize) << "at the limit: appended";
    dir.write("Nivora/debug.log", std::string(100001, 'x'));
    // As long as "kept", so lineSize holds for this line too.
    log.info("anew");
    std::string text = test::readAll(file);
    EXPECT_EQ(text.size(), lineSize);
    EXPECT_NE(text.find(" anew\n"), std::string::npos);
}

// A FIFO in the log's place would hold every thread that logs for good; a full disk loses lines
// but never the program. Both go on once the log is a file with room again.
TEST_F(LogTest, ALogThatCannotBeWrittenLosesLinesAndHoldsNobody) {
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    log.info("into the pipe");
    EXPECT_TRUE(std::filesystem::is_fifo(file));
    std::filesystem::remove(file);

    test::SmallDisk disk;
    if (!disk.mounted()) GTEST_SKIP() << "mounting a small file system needs root";
    setLogFile(disk / "debug.log");
    disk.fill();
    log.info("lost");
    disk.makeRoom();
    log.info("after");
    const std::string text = test::readAll(disk / "debug.log");
    EXPECT_EQ(text.find("lost"), std::string::npos);
    EXPECT_NE(text.find("after"), std::string::npos);
}

TEST_F(LogTest, ConcurrentCallsNeitherInterleaveNorGetLost) {
    // Large lines make the file cross the limit several times while threads write.
    const std::string payload(4000, 'p');
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 60; ++i) log.info("t" + std::to_string(t) + " " + payload);
        });
    for (auto& thread : threads) thread.join();
    // Written after all threads have ended, so it is surely the final line.
    log.info("last");
    std::istringstream lines(test::readAll(file));
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        ++count;
        if (line.find(" last") != std::string::npos) continue;
        // The terms are time, space, level, space, "render: ", the thread's tag, space and
        // payload, 4037 in all; getline has taken off the line break.
        EXPECT_EQ(line.size(), 20u + 1 + 4 + 1 + 8 + 2 + 1 + payload.size()) << "a whole line";
    }
    // 25 lines of 4038 bytes pass the limit, so the 240 lines restart the file every 25:
    // what is left is the last 15 of them and "last", none lost.
    EXPECT_EQ(count, 240 % 25 + 1);
}

TEST_F(LogTest, ObserverSeesStructuredRecords) {
    std::vector<std::pair<LogLevel, std::string>> seen;
    setLogObserver(
        [&](const LogRecord& r) { seen.emplace_back(r.level, std::string(r.component)); });
    Log("desktop").error("x");
    log.debug("y");
    EXPECT_EQ(seen, (std::vector<std::pair<LogLevel, std::string>>{{LogLevel::error, "desktop"},
                                                                   {LogLevel::debug, "render"}}));
}

TEST_F(LogTest, RepeatedLinesAreLimitedPerComponentAndKey) {
    int seen = 0;
    setLogObserver([&](const LogRecord&) { ++seen; });
    for (int i = 0; i < 50; ++i) log.warning("no drawable", "drawable");
    EXPECT_EQ(seen, 3) << "a burst of three, then quiet for a minute";
    Log("web").warning("no drawable", "drawable");
    log.warning("other", "texture");
    log.warning("unkeyed");
    log.warning("unkeyed");
    // Three from the burst, one from the other component, one with the other key and two without a
    // key make 7.
    EXPECT_EQ(seen, 7) << "other components, keys and unkeyed lines are not held back";
}

}  // namespace nivora
