#include "app/log.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <thread>

#include "support/temp_dir.hpp"

namespace nivora {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { setLogFile(file); }
    void TearDown() override { setLogFile({}); }
    test::TempDir dir;
    std::filesystem::path file = dir / "Nivora/debug.log";
};

TEST_F(LogTest, FirstCallMakesFolderAndFileWithTimestampedLines) {
    nvLog("renderer: first frame");
    nvLog("two\nlines");
    std::string text = test::readAll(file);
    std::regex line(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ renderer: first frame\n)"
                    R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ two\nlines\n)");
    EXPECT_TRUE(std::regex_match(text, line)) << text;
}

TEST_F(LogTest, FileOverTheLimitStartsAnew) {
    dir.write("Nivora/debug.log", std::string(100000, 'x'));
    nvLog("kept");
    EXPECT_EQ(std::filesystem::file_size(file), 100000u + 26u) << "exactly at the limit: appended";
    dir.write("Nivora/debug.log", std::string(100001, 'x'));
    nvLog("anew");
    std::string text = test::readAll(file);
    EXPECT_EQ(text.size(), 26u);
    EXPECT_NE(text.find(" anew\n"), std::string::npos);
}

TEST_F(LogTest, ConcurrentCallsNeitherInterleaveNorGetLost) {
    // Large lines make the file cross the limit several times while threads write.
    const std::string payload(4000, 'p');
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 60; ++i) nvLog("t" + std::to_string(t) + " " + payload);
        });
    for (auto& thread : threads) thread.join();
    nvLog("last");
    std::istringstream lines(test::readAll(file));
    int count = 0;
    for (std::string line; std::getline(lines, line);) {
        ++count;
        if (line.find(" last") != std::string::npos) continue;
        EXPECT_EQ(line.size(), 20u + 1 + 2 + 1 + payload.size()) << "a whole line";
    }
    // 25 lines of 4025 bytes pass the limit, so the 240 lines restart the file every 25:
    // what is left is the last 15 of them and "last", none lost.
    EXPECT_EQ(count, 240 % 25 + 1);
}

}  // namespace nivora
