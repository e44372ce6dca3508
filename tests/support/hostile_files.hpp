#pragma once
// What can lie where one of our stored files should be and must neither hang nor flood a read:
// a FIFO with no writer, a link to an endless device, a file far over any real one's size.
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

namespace nivora::test {

struct HostileFile {
    const char* what;
    void (*make)(const std::filesystem::path& file);
};

inline const std::array<HostileFile, 3> kHostileFiles = {{
    {"a FIFO", [](const std::filesystem::path& file) { mkfifo(file.c_str(), 0644); }},
    {"a link to /dev/zero",
     [](const std::filesystem::path& file) { std::filesystem::create_symlink("/dev/zero", file); }},
    {"a 9 MB file",
     [](const std::filesystem::path& file) {
         std::ofstream(file) << "[" << std::string(9 << 20, ' ') << "]";
     }},
}};

}  // namespace nivora::test
