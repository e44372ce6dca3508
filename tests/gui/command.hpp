#pragma once
// Running a tool (gdbus, gapplication, xdotool) to its end, and waiting for a condition.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace nivora::test {

struct CommandResult {
    int status = -1;
    std::string output;  // standard output and standard error together
};

// Runs argv[0] found on the PATH with the extra environment entries.
CommandResult runCommand(const std::vector<std::string>& argv,
                         const std::map<std::string, std::string>& env = {});

// Polls the condition every tenth of a second until it holds or the deadline passes.
bool waitUntil(const std::function<bool()>& condition, double seconds = 20);

}  // namespace nivora::test
