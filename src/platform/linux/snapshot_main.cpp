#include "platform/linux/snapshot_main.hpp"

#include <cstdio>

#include "app/asset_root.hpp"
#include "app/log.hpp"
#include "app/settings.hpp"
#include "app/snapshot.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "platform/linux/gl_gpu.hpp"
#include "platform/linux/json_file_defaults.hpp"
#include "platform/linux/xdg_paths.hpp"

namespace nivora {

int runSnapshot(int argc, char** argv) {
    const Options options(argc, argv);
    auto fail = [](const std::string& reason) {
        std::fprintf(stderr, "nivora: snapshot failed: %s\n", reason.c_str());
        return 1;
    };
    auto parsed = parseSnapshotRequest(options);
    if (auto* reason = std::get_if<std::string>(&parsed)) return fail(*reason);
    const auto& request = std::get<SnapshotRequest>(parsed);

    const Paths paths = xdgPaths();
    setLogFile(paths.support / "debug.log");
    const JsonFileDefaults defaults(paths.config / "defaults.json");
    const Dict settings = loadSettings(defaults, options).gs;

    std::unique_ptr<GlGpu> gpu;
    try {
        gpu = std::make_unique<GlGpu>(EglContext::surfaceless());
    } catch (const GpuSetupError& error) {
        return fail(std::string("no GPU: ") + error.what());
    }
    VirtualClock clock;
    SnapshotPlatform platform{*gpu, *gpu, clock, clock,
                              [&clock](double seconds) { clock.advance(seconds); }};
    if (auto reason = takeSnapshot(request, platform, settings, findAssetRoot(options)))
        return fail(*reason);
    return 0;
}

}  // namespace nivora
