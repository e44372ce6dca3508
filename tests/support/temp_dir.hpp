#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it.
#include <filesystem>
#include <string>

#include "platform/paths.hpp"

namespace nivora::test {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Writes a file (making its folders) and returns its path.
    std::filesystem::path write(const std::string& relative, const std::string& contents) const;

  private:
    std::filesystem::path path_;
};

std::string readAll(const std::filesystem::path& file);

// The program's folders inside a test home: Desktop, Documents and "support".
inline Paths homePaths(const TempDir& home) {
    return Paths{.home = home.path(),
                 .desktop = home / "Desktop",
                 .documents = home / "Documents",
                 .support = home / "support",
                 .config = {},
                 .runtime = {},
                 .templates = home / "Templates"};
}

}  // namespace nivora::test
