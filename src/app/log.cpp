#include "app/log.hpp"

#include <ctime>
#include <fstream>
#include <mutex>

#include "app/atomic_file.hpp"

namespace nivora {
namespace {

constexpr std::uintmax_t kSizeLimit = 100000;

// One lock around the whole call: lines from several threads neither interleave nor get lost
// when one call deletes the full file while another appends.
std::mutex logMutex;
std::filesystem::path logFile;

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

}  // namespace

void setLogFile(std::filesystem::path file) {
    std::lock_guard lock(logMutex);
    logFile = std::move(file);
}

void nvLog(std::string_view message) {
    std::lock_guard lock(logMutex);
    if (logFile.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(logFile.parent_path(), ec);
    auto size = std::filesystem::file_size(logFile, ec);
    if (!ec && size > kSizeLimit) std::filesystem::remove(logFile, ec);

    std::string line = timestamp() + " " + std::string(message) + "\n";
    if (std::filesystem::exists(logFile, ec)) {
        std::ofstream out(logFile, std::ios::binary | std::ios::app);
        if (out) {
            out << line;
            return;
        }
    }
    writeFileAtomically(logFile, line);
}

}  // namespace nivora
