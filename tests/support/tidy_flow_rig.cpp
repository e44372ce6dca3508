#include "support/tidy_flow_rig.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

namespace nivora::test {
namespace fs = std::filesystem;

TidyFlowRig::TidyFlowRig() : paths(homePaths(home)), ui(panels, clock, screens, paths, {}) {
    fs::create_directories(paths.desktop);
    TidyFlow::Hooks hooks{
        .stirScreens = [this] { ++stirs; },
        .setTidyOn = [this](bool on) { settings["tidyOn"] = on; },
        .wallpaperOff = [this] { return wallpaperOff; },
        .desktopBlocked = [this] { return desktopBlocked; },
        .buried = [this] { return buried; },
        .systemReduceMotion = [this] { return systemReduceMotion; },
        .overlays = [this] { return overlays; },
        .finderPosition = [this](const std::string&) -> std::optional<std::vector<double>> {
            const std::size_t i = std::size_t(positionCalls++);
            return i < positions.size() ? positions[i] : std::nullopt;
        },
    };
    flow = std::make_unique<TidyFlow>(
        TidyFlow::Ports{settings, defaults, clock, clock, screens, workspace, paths, ui},
        std::move(hooks));
}

std::string TidyFlowRig::desktop(const std::string& name) const {
    return (paths.desktop / name).string();
}

void TidyFlowRig::put(const std::string& name, double days) {
    const fs::path path = paths.desktop / name;
    if (name.back() == '/')
        fs::create_directories(path);
    else
        home.write("Desktop/" + name, name);
    const auto when =
        std::chrono::system_clock::now() - std::chrono::seconds(static_cast<long>(days * 86400));
    const timespec t{std::chrono::system_clock::to_time_t(when), 0};
    const timespec times[2] = {t, t};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

void TidyFlowRig::report(const std::vector<std::pair<std::string, double>>& icons) {
    TidyFlow::Icons report;
    for (std::size_t i = 0; i < icons.size(); ++i) {
        std::string name = icons[i].first;
        if (!name.empty() && name.back() == '/') name.pop_back();
        report.names.push_back(name);
        report.ages.push_back(icons[i].second);
        report.centers.push_back({100.0 + 90.0 * double(i), 100});
    }
    flow->iconsChanged(std::move(report));
}

}  // namespace nivora::test
