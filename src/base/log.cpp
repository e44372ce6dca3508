#include "base/log.hpp"

#include <chrono>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>
#include <string>

#include "base/atomic_file.hpp"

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

void append(const std::string& line) {
    std::error_code ec;
    std::filesystem::create_directories(logFile.parent_path(), ec);
    auto size = std::filesystem::file_size(logFile, ec);
    if (!ec && size > kSizeLimit) std::filesystem::remove(logFile, ec);
    if (std::filesystem::exists(logFile, ec)) {
        std::ofstream out(logFile, std::ios::binary | std::ios::app);
        if (out) {
            out << line;
            return;
        }
    }
    writeFileAtomically(logFile, line);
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
