/*
 * Builds the help text from a translated introduction and the table of command-line options, one
 * entry per option in table order, laid out by option() in two columns.
 */
#include "app/usage.hpp"

#include <sstream>

#include "base/translation.hpp"
#include "build_config.hpp"
#include "settings/command_line.hpp"

namespace nivora {

namespace {

constexpr std::size_t kColumn = 20;  // where an option's text starts
constexpr std::size_t kWidth = 92;

// An option with its text beside it, wrapped at word boundaries.
std::string option(const std::string& name, const std::string& text) {
    // The name may take up to 18 characters, since the subtraction is unsigned. "--pause" has 7
    // and gets 11 spaces: 2 + 7 + 11 = 20.
    std::string out = "  " + name + std::string(kColumn - 2 - name.size(), ' ');
    std::size_t lineLength = kColumn;
    std::istringstream words(text);
    bool first = true;
    for (std::string word; words >> word; first = false) {
        // The 1 is the space before the word. At length 86 a word of 5 letters ends at 92 and
        // still fits, one of 6 starts a new line. The first word stays beside the name whatever
        // its length.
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
        std::string(_("Usage: nivora [OPTION...]")) + "\n" +
        _("Turns the desktop into an animated snow globe. Settings live in the tray menu, "
          "and\nscripts reach its commands as application actions, for example:") +
        "\n  gapplication action " + build::kBundleId + " scene \"'tokyo'\"\n" +
        _("Options apply to this run only: the settings file keeps its values.") + "\n\n";
    for (const CommandLineOption& o : commandLineOptions())
        text += option(o.argument.empty() ? o.name : o.name + " " + o.argument, o.help);
    return text;
}

}  // namespace nivora
