#include "base/log.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <mutex>
#include <string>

#include "base/expected.hpp"

namespace nivora {
namespace {

constexpr std::uintmax_t kSizeLimit = 100000;
constexpr int kBurst = 3;
constexpr auto kQuiet = std::chrono::minutes(1);

// Lines of one repeat key: a burst, then one a minute.
struct Repeats {
    int burst = 0;
    std::chrono::steady_clock::time_point last;
    long leftOut = 0;
};

// One lock around the whole call: lines from several threads neither interleave nor get lost
// when one call deletes the full file while another appends.
std::mutex logMutex;
std::filesystem::path logFile;
std::function<void(const LogRecord&)> logObserver;
std::map<std::string, Repeats, std::less<>> repeats;

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

// Whether a repeated line is written now; counts the ones left out.
bool admit(std::string_view component, std::string_view key, long& leftOut) {
    auto& entry = repeats[std::string(component) + '\n' + std::string(key)];
    const auto now = std::chrono::steady_clock::now();
    if (entry.burst < kBurst || now - entry.last >= kQuiet) {
        if (entry.burst < kBurst) ++entry.burst;
        entry.last = now;
        leftOut = entry.leftOut;
        entry.leftOut = 0;
        return true;
    }
    ++entry.leftOut;
    return false;
}

// Appends to the log file, making it when missing. A log that is not a regular file (a FIFO
// would block the writer for good) or cannot take the line is skipped.
Expected<> appendLine(const std::string& line) {
    const int fd = open(logFile.c_str(),
                        O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return failErrno(errno, logFile.string());
    struct stat st {};
    Expected<> result;
    if (fstat(fd, &st) != 0)
        result = failErrno(errno, logFile.string());
    else if (!S_ISREG(st.st_mode))
        result = fail(logFile.string() + ": not a regular file");
    for (std::size_t done = 0; result && done < line.size();) {
        const ssize_t n = write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            result = failErrno(errno, logFile.string());
        else
            done += std::size_t(n);
    }
    close(fd);
    return result;
}

// The log cannot log its own trouble: standard error hears of it once, and once when it is over.
bool logTroubled = false;

void append(const std::string& line) {
    std::error_code ec;
    std::filesystem::create_directories(logFile.parent_path(), ec);
    auto size = std::filesystem::file_size(logFile, ec);
    if (!ec && size > kSizeLimit) std::filesystem::remove(logFile, ec);
    const Expected<> written = appendLine(line);
    if (!written && !logTroubled)
        std::fprintf(stderr,
                     "nivora: the log cannot be written (%s); its lines are lost until it can\n",
                     written.error().text.c_str());
    else if (written && logTroubled)
        std::fprintf(stderr, "nivora: the log is written again\n");
    logTroubled = !written;
}

}  // namespace

std::string_view levelName(LogLevel level) {
    switch (level) {
        case LogLevel::debug:
            return "debug";
        case LogLevel::info:
            return "info";
        case LogLevel::warning:
            return "warning";
        case LogLevel::error:
            return "error";
    }
    return "info";
}

void setLogFile(std::filesystem::path file) {
    std::lock_guard lock(logMutex);
    logFile = std::move(file);
    logTroubled = false;
}

void setLogObserver(std::function<void(const LogRecord&)> observer) {
    std::lock_guard lock(logMutex);
    logObserver = std::move(observer);
    repeats.clear();
}

void nvLog(const LogRecord& record, std::string_view repeatKey) {
    try {
        std::lock_guard lock(logMutex);
        long leftOut = 0;
        if (!repeatKey.empty() && !admit(record.component, repeatKey, leftOut)) return;
        if (logObserver) logObserver(record);
        if (logFile.empty()) return;
        std::string line = timestamp() + " " + std::string(levelName(record.level)) + " " +
                           std::string(record.component) + ": " + std::string(record.message);
        if (leftOut > 0) line += " (" + std::to_string(leftOut) + " like it left out)";
        append(line + "\n");
    } catch (...) {
        // A line that cannot be made or written is lost; logging never fails its caller.
    }
}

}  // namespace nivora
