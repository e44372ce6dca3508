/*
 * Decides once whether the web pages' layers are painted by the CPU, and says so through an
 * environment variable. The decision draws on two Mesa variables and the kernel drivers found in
 * sysfs, gathered into one GraphicsFacts that a function without side effects judges. The variable
 * is written only when that judgement is software and nothing has set it yet.
 */
#include "platform/linux/page_painting.hpp"

#include <algorithm>
#include <cstdlib>

#include "base/log.hpp"

namespace nivora {
namespace {

const Log log{"web"};

constexpr const char* kCpuPainting = "WEBKIT_SKIA_ENABLE_CPU_RENDERING";

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

bool truthy(const std::optional<std::string>& value) {
    return value && !value->empty() && *value != "0" && *value != "false";
}

}  // namespace

bool softwareRendering(const GraphicsFacts& facts) {
    if (truthy(facts.alwaysSoftware)) return true;
    if (facts.galliumDriver &&
        (*facts.galliumDriver == "llvmpipe" || *facts.galliumDriver == "softpipe" ||
         *facts.galliumDriver == "swr"))
        return true;
    // The virtual GEM driver shares buffers but draws nothing.
    return std::none_of(facts.renderDrivers.begin(), facts.renderDrivers.end(),
                        [](const std::string& driver) { return driver != "vgem"; });
}

std::vector<std::string> renderNodeDrivers(const std::filesystem::path& drm) {
    std::vector<std::string> drivers;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(drm, ec)) {
        if (entry.path().filename().string().rfind("renderD", 0) != 0) continue;
        const auto driver = std::filesystem::read_symlink(entry.path() / "device" / "driver", ec);
        // A node whose driver link can't be read still goes in, as an empty name. That differs
        // from "vgem", so it counts as a GPU.
        drivers.push_back(ec ? std::string() : driver.filename().string());
    }
    return drivers;
}

void choosePagePainting() {
    // Being set is enough: even "0" or an empty value ends the choice here.
    if (std::getenv(kCpuPainting)) return;
    const GraphicsFacts facts{variable("LIBGL_ALWAYS_SOFTWARE"), variable("GALLIUM_DRIVER"),
                              renderNodeDrivers("/sys/class/drm")};
    if (!softwareRendering(facts)) return;
    setenv(kCpuPainting, "1", 0);
    log.debug("no GPU: the pages' layers are painted by the CPU");
}

}  // namespace nivora
