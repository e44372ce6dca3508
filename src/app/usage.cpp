#include "app/usage.hpp"

#include <sstream>

#include "build_config.hpp"
#include "settings/command_line.hpp"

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

}  // namespace

std::string usageText() {
    std::string text =
        "Usage: nivora [OPTION...]\n"
        "Turns the desktop into an animated snow globe. Settings live in the "
        "tray menu, and\n"
        "scripts reach its commands as application actions, for example:\n"
        "  gapplication action " +
        std::string(build::kBundleId) +
        " scene \"'tokyo'\"\n"
        "Options apply to this run only: the settings file keeps its values.\n\n";
    for (const CommandLineOption& o : commandLineOptions())
        text += option(o.argument.empty() ? o.name : o.name + " " + o.argument, o.help);
    return text;
}

}  // namespace nivora
