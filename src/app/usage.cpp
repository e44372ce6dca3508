#include "app/usage.hpp"

#include <algorithm>
#include <sstream>

#include "app/scene_catalogue.hpp"
#include "build_config.hpp"

namespace nivora {

namespace {

constexpr std::size_t kColumn = 20;  // where an option's text starts
constexpr std::size_t kWidth = 92;

// An option with its text beside it, wrapped at word boundaries.
std::string option(const std::string& name, const std::string& text) {
    std::string out = "  " + name + std::string(kColumn - 2 - name.size(), ' ');
    std::size_t lineLength = kColumn;
    std::istringstream words(text);
    bool first = true;
    for (std::string word; words >> word; first = false) {
        if (!first && lineLength + 1 + word.size() > kWidth) {
            out += "\n" + std::string(kColumn, ' ');
            lineLength = kColumn;
        } else if (!first) {
            out += ' ';
            ++lineLength;
        }
        out += word;
        lineLength += word.size();
    }
    return out + "\n";
}

std::string joined(const std::vector<std::string>& ids, const std::string& between) {
    std::string out;
    for (const auto& id : ids) out += (out.empty() ? "" : between) + id;
    return out;
}

std::vector<std::string> ids(const std::vector<Choice>& list) {
    std::vector<std::string> out;
    for (const auto& choice : list) out.push_back(choice.id);
    return out;
}

// The start-up look first, then the others in the catalogue's order.
std::vector<std::string> themes() {
    std::vector<std::string> out;
    for (const auto& look : looks) out.push_back(look.theme);
    std::stable_partition(out.begin(), out.end(), [](const auto& t) { return t == "globe"; });
    return out;
}

}  // namespace

std::string usageText() {
    std::vector<std::string> falls = ids(fallKinds);
    falls.insert(falls.begin(), "auto");
    return "Usage: nivora [OPTION...]\n"
           "Turns the X11 desktop into an animated snow globe. Settings live in the tray menu, "
           "and\n"
           "scripts reach its commands as application actions, for example:\n"
           "  gapplication action " +
           std::string(build::kBundleId) + " scene \"'tokyo'\"\n\n" +
           option("--scene ID", "show this scene (" + joined(ids(sceneList), ", ") +
                                    "); settings are then not stored") +
           option("--fall KIND", "falling things: " + joined(falls, ", ")) +
           option("--zoom N", "globe size: 1 full screen, 0 on a stand (-0.7 to 1)") +
           option("--room ID", "room around a standing globe: " + joined(ids(rooms), " or ")) +
           option("--time HOUR", "hour of day for the painted looks (default: the clock)") +
           option("--theme ID", "look: " + joined(themes(), ", ")) +
           option("--web FOLDER", "asset folder (default: found beside the program)") +
           option("--web-engine", "draw the globe with the web page instead of OpenGL") +
           option("--full-quality", "draw the globe at full resolution on software rendering too") +
           option("--bury A,B", "bury these desktop icons under snow") +
           option("--pause", "start paused") +
           option("--skip-welcome", "no welcome panel on first run") +
           option("--selftest", "make a shelf from the selected icons 6 seconds after start") +
           "  --snapshot FILE   render offscreen, no display needed, and write a PNG; with\n"
           "                    --size WxH (screen points, default 1440x900), --scale S (backing\n"
           "                    scale, default 1) and --seconds T (simulated time, default 2)\n" +
           option("--help", "show this help and exit") +
           option("--version", "show the version and exit");
}

}  // namespace nivora
