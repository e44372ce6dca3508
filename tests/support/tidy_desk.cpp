/*
 * Sets up a temporary desktop with files of known age and builds engines that work on it. File
 * times and the engines' clock both come from now, so ages do not depend on how long a test runs.
 */
#include "support/tidy_desk.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

namespace nivora::test {

TidyDesk::TidyDesk() : now(std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())) {
    std::filesystem::create_directories(dir_ / "Desktop");
}

std::string TidyDesk::put(const std::string& name, const std::string& contents) const {
    std::string path = dir_.write("Desktop/" + name, contents).string();
    // Must follow the write, which sets the modification time to the present.
    age(path, std::chrono::hours(24));
    return path;
}

std::string TidyDesk::putFolder(const std::string& name) const {
    auto path = dir_ / "Desktop" / name;
    std::filesystem::create_directories(path);
    age(path.string(), std::chrono::hours(24));
    return path.string();
}

// Sets access and modification time alike: an age of 24 hours puts both 86,400 seconds before now.
void TidyDesk::age(const std::string& path, std::chrono::seconds age) const {
    const auto when = std::chrono::duration_cast<std::chrono::nanoseconds>(
        (now - age).time_since_epoch());
    timespec t{};
    t.tv_sec = std::chrono::duration_cast<std::chrono::seconds>(when).count();
    t.tv_nsec = when.count() % 1'000'000'000;
    const timespec times[2] = {t, t};
    // A symbolic link is aged itself, not its target.
    utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

std::unique_ptr<PackEngine> TidyDesk::tidyEngine() const {
    // The clock reads now through this at each call, so the desk must outlive the engine.
    auto engine = std::make_unique<PackEngine>(desktop(), store(), support(), [this] { return now; });
    engine->flat = true;
    engine->moveShortcuts = true;
    return engine;
}

std::unique_ptr<PackEngine> TidyDesk::datedEngine() const {
    return std::make_unique<PackEngine>(desktop(), (dir_ / "Packed").string(), support(),
                                        [this] { return now; });
}

}  // namespace nivora::test
