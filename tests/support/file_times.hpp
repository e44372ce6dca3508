#pragma once
#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>

namespace nivora::test {

// Sets the modification date of an entry itself (a symbolic link, not what it points to).
inline bool setModified(const std::filesystem::path& entry,
                        std::chrono::system_clock::time_point when) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(when.time_since_epoch());
    timespec times[2];
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = std::chrono::floor<std::chrono::seconds>(ns).count();
    times[1].tv_nsec = (ns - std::chrono::floor<std::chrono::seconds>(ns)).count();
    return ::utimensat(AT_FDCWD, entry.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace nivora::test
