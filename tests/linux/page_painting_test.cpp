/*
 * Checks how the program decides whether web pages are painted by the CPU. The decision is tested
 * in three layers: a pure rule over gathered facts, the reading of driver names from a folder laid
 * out like sysfs, and the function that sets the WebKit variable in the process environment. The
 * first two take their input as arguments, so they do not depend on the graphics of the machine
 * running the test.
 */
#include "platform/linux/page_painting.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "support/temp_dir.hpp"

namespace nivora {
namespace {

namespace fs = std::filesystem;

TEST(PagePainting, SoftwareWhereNoGpuDrawsOrTheEnvironmentAsksForIt) {
    // The facts are, in order, the software switch, the Gallium driver asked for and the drivers
    // of the render nodes. One driver other than vgem is enough for the GPU, and a switch of "0"
    // counts as not asking.
    const struct {
        const char* what;
        GraphicsFacts facts;
        bool software;
    } cases[] = {
        {"no render node", {}, true},
        {"a GPU's render node", {std::nullopt, std::nullopt, {"i915"}}, false},
        {"only the virtual GEM driver", {std::nullopt, std::nullopt, {"vgem"}}, true},
        {"virtual GEM beside a GPU", {std::nullopt, std::nullopt, {"vgem", "amdgpu"}}, false},
        {"a GPU, software asked for", {"1", std::nullopt, {"i915"}}, true},
        {"a GPU, software turned off", {"0", std::nullopt, {"i915"}}, false},
        {"a GPU, llvmpipe asked for", {std::nullopt, "llvmpipe", {"nouveau"}}, true},
        {"a GPU, its own Gallium driver asked for", {std::nullopt, "radeonsi", {"amdgpu"}}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(softwareRendering(c.facts), c.software) << c.what;
}

TEST(PagePainting, RenderNodesNameTheirDrivers) {
    test::TempDir drm;
    // As sysfs has them: each node's device, and the device's driver, are links.
    fs::create_directories(drm / "pci/gpu0");
    fs::create_directories(drm / "drivers/i915");
    fs::create_directory_symlink(drm / "drivers/i915", drm / "pci/gpu0/driver");
    // card0 leads to the same driver, yet i915 is expected once, so only render nodes may be
    // counted.
    for (const char* node : {"renderD128", "card0"}) {
        fs::create_directory(drm / node);
        fs::create_directory_symlink(drm / "pci/gpu0", drm / node / "device");
    }
    fs::create_directory(drm / "renderD129");  // no device bound
    std::vector<std::string> drivers = renderNodeDrivers(drm.path());
    // Listing order is not fixed; sorted, the empty name of the node without a device comes first.
    std::sort(drivers.begin(), drivers.end());
    EXPECT_EQ(drivers, (std::vector<std::string>{"", "i915"}));
    EXPECT_TRUE(renderNodeDrivers(drm / "missing").empty());
}

TEST(PagePainting, SetForSoftwareRenderingAndAValueOfTheUsersKept) {
    // Asking for software rendering makes the outcome the same on a machine with a GPU.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    unsetenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING");
    choosePagePainting();
    EXPECT_STREQ(std::getenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING"), "1");
    setenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING", "0", 1);
    choosePagePainting();
    EXPECT_STREQ(std::getenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING"), "0");
    // The environment belongs to the whole process, so both variables are cleared for later tests.
    unsetenv("WEBKIT_SKIA_ENABLE_CPU_RENDERING");
    unsetenv("LIBGL_ALWAYS_SOFTWARE");
}

}  // namespace
}  // namespace nivora
