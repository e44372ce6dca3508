/*
 * Renders one picture without a display and turns the outcome into an exit code. The request is
 * parsed first, then the settings are loaded, and a surfaceless EGL context, a GPU and a virtual
 * clock are put together into the platform that takeSnapshot() draws with.
 */
#include "platform/linux/snapshot_main.hpp"

#include <cstdio>

#include "app/asset_root.hpp"
#include "app/snapshot.hpp"
#include "base/log.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "platform/linux/gl_gpu.hpp"
#include "platform/linux/json_file_defaults.hpp"
#include "platform/linux/xdg_paths.hpp"
#include "settings/settings.hpp"

namespace nivora {

int runSnapshot(int argc, char** argv) {
    const Options options(argc, argv);
    auto failed = [](const std::string& reason) {
        std::fprintf(stderr, "nivora: snapshot failed: %s\n", reason.c_str());
        return 1;
    };
    auto request = parseSnapshotRequest(options);
    if (!request) {
        std::fprintf(stderr, "nivora: %s\n", request.error().text.c_str());
        return 2;  // a command-line mistake, like every other
    }

    const Paths paths = xdgPaths();
    setLogFile(paths.support / "debug.log");
    // Being const, it can only be read: the calls that save are not const, so a snapshot leaves
    // the user's settings file as it is.
    const JsonFileDefaults defaults(paths.config / "defaults.json");
    const Dict settings = loadSettings(defaults, options).gs;

    auto context = EglContext::surfaceless();
    if (!context) return failed("no GPU: " + context.error().text);
    GlGpu gpu(std::move(*context));
    VirtualClock clock;
    // The one clock fills both clock places and is moved by the callback, so time passes in steps
    // that the snapshot asks for and not in real time.
    SnapshotPlatform platform{gpu, gpu, clock, clock,
                              [&clock](double seconds) { clock.advance(seconds); }};
    if (auto taken = takeSnapshot(*request, platform, settings, findAssetRoot(options)); !taken)
        return failed(taken.error().text);
    return 0;
}

}  // namespace nivora
