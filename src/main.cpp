// Process entry: the options that need no desktop, then the program on the X11 desktop.
#include <cstdio>

#include "app/options.hpp"
#include "build_config.hpp"
#include "platform/linux/desktop_main.hpp"
#include "platform/linux/snapshot_main.hpp"

namespace {

constexpr const char* kUsage = R"(Usage: nivora [OPTION...]
Turns the X11 desktop into an animated snow globe. Settings live in the tray menu; scripts reach
its commands as application actions: gapplication action io.nivora.Nivora scene "'tokyo'"

  --scene ID        show this scene (christmas, santa, alpine, cabin, castle, nativity,
                    paris, newyork, london, tokyo, rome, beach, cherry, ocean, icerink,
                    arctic, chapelbridge, ruins, kelp); settings are then not stored
  --fall KIND       falling things: auto, snow, rain, leaves, petals, glitter, bubbles, none
  --zoom N          globe size: 1 full screen, 0 on a stand (-0.7 to 1)
  --room ID         room around a standing globe: dusk or desk
  --time HOUR       hour of day for the painted looks (default: the clock)
  --theme ID        look: globe, room, library, garden, garden2, winter, beach, winterland,
                    village, shelves, globe-glass, globe-old
  --web FOLDER      asset folder (default: found beside the program)
  --web-engine      draw the globe with the web page instead of OpenGL
  --bury A,B        bury these desktop icons under snow
  --pause           start paused
  --skip-welcome    no welcome panel on first run
  --selftest        make a shelf from the selected icons 6 seconds after start
  --snapshot FILE   render offscreen, no display needed, and write a PNG; with
                    --size WxH (screen points, default 1440x900), --scale S (backing
                    scale, default 1) and --seconds T (simulated time, default 2)
  --help            show this help and exit
  --version         show the version and exit
)";

}  // namespace

int main(int argc, char** argv) {
    using namespace nivora;
    Options options(argc, argv);
    if (options.has("--help")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (options.has("--version")) {
        std::printf("nivora %s\n", build::kVersion);
        return 0;
    }
    if (options.has("--snapshot")) return runSnapshot(argc, argv);
    return runOnDesktop(argc, argv);
}
