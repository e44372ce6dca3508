/*
 * Drives a tidy flow from a test's side. Files are made and backdated on a real temporary desktop,
 * while icons are published separately to a model whose observer notifies the flow, so a test
 * decides on its own what the disk holds and what the screen shows. The flow's questions about its
 * surroundings are answered from public fields.
 */
#include "support/tidy_flow_rig.hpp"

#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/desktop_icons.hpp"

namespace nivora::test {
namespace fs = std::filesystem;

TidyFlowRig::TidyFlowRig() : paths(homePaths(home)), ui(panels, clock, screens, paths, {}) {
    fs::create_directories(paths.desktop);
    // The hooks read the rig's fields when they are called, so a value a test sets after
    // construction still counts.
    TidyFlow::Hooks hooks{
        .stirScreens = [this] { ++stirs; },
        .setTidyOn = [this](bool on) { settings["tidyOn"] = on; },
        .wallpaperOff = [this] { return wallpaperOff; },
        .buried = [this] { return buried; },
        .systemReduceMotion = [this] { return systemReduceMotion; },
        .overlays = [this] { return overlays; },
    };
    flow = std::make_unique<TidyFlow>(
        TidyFlow::Ports{settings, icons, defaults, clock, clock, workspace, paths, ui},
        std::move(hooks));
    icons.observe([this] { flow->iconsChanged(); });
}

std::string TidyFlowRig::desktop(const std::string& name) const {
    return (paths.desktop / name).string();
}

void TidyFlowRig::put(const std::string& name, double days) {
    const fs::path path = paths.desktop / name;
    if (name.back() == '/')
        fs::create_directories(path);
    else
        home.write((paths.desktop.lexically_relative(home.path()) / name).string(), name);
    const auto when =
        std::chrono::system_clock::now() - std::chrono::seconds(static_cast<long>(days * 86400));
    const timespec t{std::chrono::system_clock::to_time_t(when), 0};
    const timespec times[2] = {t, t};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

void TidyFlowRig::report(const std::vector<std::pair<std::string, double>>& shown) {
    std::vector<DesktopIcon> list;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        std::string name = shown[i].first;
        // put() marks a folder with a slash that the icon's name does not carry. The icons sit 90
        // apart, at x 100, 190, 280.
        if (!name.empty() && name.back() == '/') name.pop_back();
        list.push_back(
            iconAt(name, {100.0 + 90.0 * double(i), 100}, shown[i].second, paths.desktop));
    }
    icons.publish(std::move(list), 64);
}

void TidyFlowRig::place(const std::vector<std::pair<std::string, Point>>& shown) {
    std::vector<DesktopIcon> list;
    for (const auto& [name, centre] : shown)
        list.push_back(iconAt(name, centre, 40, paths.desktop));
    icons.publish(std::move(list), 64);
}

}  // namespace nivora::test
