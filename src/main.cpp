// Process entry: the command line checked, the options that need no desktop, then the program on
// the desktop, on X11 or Wayland.
#include <cstdio>

#include "app/asset_root.hpp"
#include "app/usage.hpp"
#include "base/translation.hpp"
#include "build_config.hpp"
#include "platform/linux/desktop_main.hpp"
#include "platform/linux/snapshot_main.hpp"
#include "settings/command_line.hpp"
#include "settings/options.hpp"

int main(int argc, char** argv) {
    using namespace nivora;
    Options options(argc, argv);
    startTranslation(findLocaleRoot(options));
    // Before anything looks for a display, so that a typing mistake never starts the program.
    if (auto checked = checkCommandLine(options); !checked) {
        std::fprintf(stderr, "nivora: %s\n%s\n", checked.error().text.c_str(),
                     _("Try \"nivora --help\"."));
        return 2;
    }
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
