#pragma once
// Who paints the web pages' layers. WebKit paints them through OpenGL by default; over a software
// rasteriser (Mesa's llvmpipe) that costs more time and memory than painting them with the CPU
// directly. The choice is an environment variable the web processes read, so it is made before
// any thread starts.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace nivora {

// What tells a real GPU from software rendering, read without opening any GL.
struct GraphicsFacts {
    std::optional<std::string> alwaysSoftware;  // LIBGL_ALWAYS_SOFTWARE
    std::optional<std::string> galliumDriver;   // GALLIUM_DRIVER
    std::vector<std::string> renderDrivers;     // the kernel drivers of the DRM render nodes
};

// True where OpenGL would be Mesa's software rasteriser: no render node of a GPU, or the
// environment asks for software.
bool softwareRendering(const GraphicsFacts& facts);

// The drivers of the render nodes under drm (normally /sys/class/drm).
std::vector<std::string> renderNodeDrivers(const std::filesystem::path& drm);

// Sets WEBKIT_SKIA_ENABLE_CPU_RENDERING=1 when rendering is software and the user has not set
// it; a value of the user's is kept. Call before any thread starts.
void choosePagePainting();

}  // namespace nivora
