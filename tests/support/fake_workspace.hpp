/*
 * Answers workspace calls from public fields, so a test sets the outcome beforehand and reads the
 * requests back afterwards. A custom icon that was accepted becomes visible to hasCustomIcon,
 * while thumbnails come from pictures and file icons are generated on the spot. No call here reads
 * the disk.
 */
#pragma once
// A workspace whose file icons are plain squares and whose custom icons live in memory.
#include <map>
#include <set>

#include "platform/workspace.hpp"

namespace nivora::test {

class FakeWorkspace : public Workspace {
  public:
    std::vector<RunningApp> runningApplications() const override { return {}; }
    void revealFile(const std::filesystem::path& file) override { revealed.push_back(file); }
    bool hasCustomIcon(const std::filesystem::path& folder) const override {
        return customIcons.count(folder) > 0;
    }
    Expected<> setCustomIcon(const std::filesystem::path& folder, const Picture& icon) override {
        // A refusal leaves the map as it was, so an icon set earlier still counts as present.
        if (!acceptIcons) return fail(ErrorKind::unsupported, "no metadata store in this test");
        customIcons[folder] = icon;
        return {};
    }
    // An opaque blue square of the asked side.
    std::optional<Picture> fileIcon(const std::filesystem::path& file, int side) const override {
        iconRequests.push_back({file, side});
        return solid(side, side, 0xff2060c0);
    }
    std::optional<Picture> thumbnail(const std::filesystem::path& file,
                                     int maxSide) const override {
        auto it = pictures.find(file);
        if (it == pictures.end()) return std::nullopt;
        // Reached on a hit only: a file missing from pictures returns nothing and leaves no entry
        // in this list.
        thumbnailRequests.push_back({file, maxSide});
        return it->second;
    }

    static Picture solid(int w, int h, std::uint32_t argb) {
        return Picture{w, h, std::vector<std::uint32_t>(std::size_t(w) * h, argb)};
    }

    bool acceptIcons = true;
    std::vector<std::filesystem::path> revealed;
    std::map<std::filesystem::path, Picture> customIcons;
    std::map<std::filesystem::path, Picture> pictures;  // what thumbnail() finds
    // Mutable because the const queries append to it.
    mutable std::vector<std::pair<std::filesystem::path, int>> iconRequests;
    mutable std::vector<std::pair<std::filesystem::path, int>> thumbnailRequests;
};

}  // namespace nivora::test
