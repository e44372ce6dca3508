#pragma once
// The desktop session on Linux: running programs from /proc, file pictures from GIO and GTK,
// reveal through the file manager.
#include "platform/workspace.hpp"

namespace nivora {

class LinuxWorkspace : public Workspace {
  public:
    // Custom folder icons are written as PNG files into iconFolder.
    explicit LinuxWorkspace(std::filesystem::path iconFolder)
        : iconFolder_(std::move(iconFolder)) {}

    std::vector<RunningApp> runningApplications() const override;
    void revealFile(const std::filesystem::path& file) override;
    bool hasCustomIcon(const std::filesystem::path& folder) const override;
    Expected<> setCustomIcon(const std::filesystem::path& folder, const Picture& icon) override;
    std::optional<Picture> fileIcon(const std::filesystem::path& file, int side) const override;
    std::optional<Picture> thumbnail(const std::filesystem::path& file, int maxSide) const override;
    bool reduceMotion() const override;

  private:
    std::filesystem::path iconFolder_;
};

}  // namespace nivora
