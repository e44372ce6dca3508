#pragma once
// Running a tool (gdbus, gapplication, xdotool) to its end, and waiting for a condition.
#include <map>
#include <string>
#include <vector>

#include "support/wait.hpp"

namespace nivora::test {

struct CommandResult {
    int status = -1;
    std::string output;  // standard output and standard error together
};

// Runs argv[0] found on the PATH with the extra environment entries.
CommandResult runCommand(const std::vector<std::string>& argv,
                         const std::map<std::string, std::string>& env = {});

}  // namespace nivora::test
