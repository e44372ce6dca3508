#pragma once
// What the desktop session tells about and does for the program.
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/expected.hpp"
#include "base/picture.hpp"

namespace nivora {

struct RunningApp {
    pid_t pid = 0;
    std::string bundleId;
    std::string name;
};

class Workspace {
  public:
    virtual ~Workspace() = default;
    virtual std::vector<RunningApp> runningApplications() const = 0;

    // Shows the file selected in a file manager window.
    virtual void revealFile(const std::filesystem::path& file) = 0;
    // Whether the folder carries a custom icon, whoever set it.
    virtual bool hasCustomIcon(const std::filesystem::path& folder) const = 0;
    // Fails when the file manager's metadata cannot take it.
    virtual Expected<> setCustomIcon(const std::filesystem::path& folder, const Picture& icon) = 0;
    // The icon the file manager shows for the file, side x side pixels.
    virtual std::optional<Picture> fileIcon(const std::filesystem::path& file, int side) const = 0;
    // A picture file's first image turned upright, at most maxSide pixels on its longer edge.
    virtual std::optional<Picture> thumbnail(const std::filesystem::path& file,
                                             int maxSide) const = 0;
    // Whether the user asked the desktop for less motion (animations off).
    virtual bool reduceMotion() const { return false; }
};

}  // namespace nivora
