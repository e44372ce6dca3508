/*
 * Builds the list of command-line options once and checks the words of a run against it. The list
 * joins the settings that have an option with a fixed set of others, and each entry carries its
 * own check, so the walk over the words knows nothing of single options. Checking stops at the
 * first word that does not fit and sets nothing; it only tells whether the words can be used. The
 * hour and look checks are also open to callers that have a value rather than a command line.
 */
#include "settings/command_line.hpp"

#include <algorithm>

#include "base/translation.hpp"
#include "settings/number_text.hpp"
#include "settings/scene_catalogue.hpp"
#include "settings/setting_table.hpp"

namespace nivora {
namespace {

// The start-up look first, then the others in the catalogue's order.
std::string themes() {
    // The ids are joined with commas for the help and for the refusal in knownLook. A plain
    // partition could shuffle the other looks, so the stable one is needed to keep their order.
    std::vector<std::string> ids;
    for (const Look& look : looks) ids.push_back(look.theme);
    std::stable_partition(ids.begin(), ids.end(), [](const auto& t) { return t == "globe"; });
    std::string out;
    for (const std::string& id : ids) out += (out.empty() ? "" : ", ") + id;
    return out;
}

// Text that is no number is refused here, while a number out of range gets its message from
// knownHour.
Expected<> hourWord(const std::string& word) {
    auto hour = parseNumber(word);
    return hour ? knownHour(*hour) : fail(_("the hour is a number from 0 to 24"));
}

// A quoted empty word still counts as an argument in checkCommandLine, so options that need a real
// path refuse it with this check.
Expected<> nonEmpty(const std::string& word) {
    return word.empty() ? fail(_("an empty word")) : Expected<>();
}

// The check keeps a reference to key, so key must outlive the option. Entries of settingTable do,
// as that table is a static that is not changed after it is built.
CommandLineOption settingOption(const SettingKey& key) {
    return {key.option, key.argument,
            printed(_("%s (%s)"), _(key.help.c_str()), key.allowed().c_str()),
            [&key](const std::string& word) -> Expected<> {
                auto value = key.parse(word);
                if (!value) return fail(value.error().text);
                return {};
            }};
}

// The help texts are translated while the list is built, so a language chosen after the first call
// does not reach them.
std::vector<CommandLineOption> makeOptions() {
    std::vector<CommandLineOption> out;
    for (const SettingKey& key : settingTable())
        if (!key.option.empty()) out.push_back(settingOption(key));
    std::vector<CommandLineOption> others = {
        {"--time", "HOUR", _("hour of day for the painted looks, 0 to 24 (default: the clock)"),
         hourWord},
        {"--theme", "ID", printed(_("look: %s"), themes().c_str()), knownLook},
        {"--web", "FOLDER", _("asset folder (default: found beside the program)"), nonEmpty},
        {"--web-engine", "", _("draw the globe with the web page instead of OpenGL"), {}},
        {"--full-quality",
         "",
         _("draw the globe at full resolution on software rendering too"),
         {}},
        {"--bury", "A,B", _("bury these desktop icons under snow"), {}},
        {"--pause", "", _("start paused"), {}},
        {"--skip-welcome", "", _("no welcome panel on first run"), {}},
        {"--preferences", "", _("open the preferences window (in the copy that runs already)"), {}},
        {"--autostart",
         "",
         _("started with the session: a copy that runs already shows nothing"),
         {}},
        {"--selftest", "", _("make a shelf from the selected icons 6 seconds after start"), {}},
        {"--snapshot", "FILE", _("render offscreen, no display needed, and write a PNG"), nonEmpty},
        {"--size", "WxH", _("with --snapshot: screen points (default 1440x900)"), {}},
        {"--scale", "S", _("with --snapshot: backing scale, above 0 to 8 (default 1)"), {}},
        {"--seconds", "T", _("with --snapshot: simulated time, 0 to 3600 (default 2)"), {}},
        {"--help", "", _("show this help and exit"), {}},
        {"--version", "", _("show the version and exit"), {}},
    };
    out.insert(out.end(), others.begin(), others.end());
    return out;
}

// The pointer leads into the static list and stays valid for the rest of the run; null means no
// option has that name.
const CommandLineOption* optionNamed(const std::string& name) {
    const auto& all = commandLineOptions();
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& o) { return o.name == name; });
    return it == all.end() ? nullptr : &*it;
}

}  // namespace

const std::vector<CommandLineOption>& commandLineOptions() {
    static const std::vector<CommandLineOption> options = makeOptions();
    return options;
}

Expected<> checkCommandLine(const Options& options) {
    const auto& words = options.words();
    // Word 0 is the executable, so the walk starts at 1.
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        const CommandLineOption* option = optionNamed(word);
        if (!option) {
            if (word.starts_with("-")) return fail(printed(_("unknown option %s"), word.c_str()));
            return fail(printed(_("unexpected word \"%s\""), word.c_str()));
        }
        // An option without an argument takes one word; the next word is then looked up as an
        // option itself.
        if (option->argument.empty()) continue;
        // A number may start with one dash ("--zoom -0.5"); an option's name never follows.
        if (i + 1 == words.size() || words[i + 1].starts_with("--"))
            return fail(printed(_("%s needs %s"), word.c_str(), option->argument.c_str()));
        // Moving i on here keeps the argument from being looked up as an option: in "--zoom -0.5"
        // the loop goes on after "-0.5".
        const std::string& argument = words[++i];
        // Calling an empty std::function throws, so options without a check must leave here.
        if (!option->check) continue;
        if (auto checked = option->check(argument); !checked)
            return fail(word + " " + argument + ": " + checked.error().text);
    }
    return {};
}

// The value -1 has to match exactly: -0.5 is refused, and so is NaN, which fails each comparison.
Expected<> knownHour(double hour) {
    if (hour == -1 || (hour >= 0 && hour <= 24)) return {};
    return fail(_("the hour runs from 0 to 24, or -1 to follow the clock"));
}

Expected<> knownLook(const std::string& theme) {
    if (std::any_of(looks.begin(), looks.end(), [&](const Look& l) { return l.theme == theme; }))
        return {};
    return fail(printed(_("\"%s\" is not a look (%s)"), theme.c_str(), themes().c_str()));
}

}  // namespace nivora
