#pragma once
// The command line's options: what each takes and how its word is checked, shared by the check
// at start and the help text. The options of settings come from the settings table.
#include <functional>
#include <string>
#include <vector>

#include "base/expected.hpp"
#include "settings/options.hpp"

namespace nivora {

struct CommandLineOption {
    std::string name;      // "--time"
    std::string argument;  // its argument's name in the help; empty when it takes none
    std::string help;
    std::function<Expected<>(const std::string&)> check;  // none: any word
};

// In the help's order.
const std::vector<CommandLineOption>& commandLineOptions();
// Fails naming the first unknown option, missing argument or refused word.
Expected<> checkCommandLine(const Options& options);

// Checks the bus shares: -1 (the clock) or an hour from 0 to 24; a look of the catalogue.
Expected<> knownHour(double hour);
Expected<> knownLook(const std::string& theme);

}  // namespace nivora
