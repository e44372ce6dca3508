// Process entry: the options that need no desktop, then the program on the X11 desktop.
#include <cstdio>

#include "app/options.hpp"
#include "app/usage.hpp"
#include "build_config.hpp"
#include "platform/linux/desktop_main.hpp"
#include "platform/linux/snapshot_main.hpp"

int main(int argc, char** argv) {
    using namespace nivora;
    Options options(argc, argv);
    if (options.has("--help")) {
        std::fputs(usageText().c_str(), stdout);
        return 0;
    }
    if (options.has("--version")) {
        std::printf("nivora %s\n", build::kVersion);
        return 0;
    }
    if (options.has("--snapshot")) return runSnapshot(argc, argv);
    return runOnDesktop(argc, argv);
}
