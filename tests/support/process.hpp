#pragma once
// Runs the real program as a child process, for tests of the whole program.
#include <sys/types.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nivora::test {

class Process {
  public:
    // Starts program with args; env entries replace (or, with an empty value, remove) variables.
    Process(const std::string& program, const std::vector<std::string>& args,
            const std::map<std::string, std::string>& env = {});
    ~Process();  // kills the child if it still runs

    // The exit status, or nothing if it is still running after seconds.
    std::optional<int> wait(double seconds);
    void terminate();
    // What the child wrote to standard error so far (read once it has exited).
    std::string errorOutput() const;
    // The processes this one started (and they theirs) with this name.
    int descendantsNamed(const std::string& name) const;

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
    std::string errFile_;
};

std::string programPath();  // <build>/bin/nivora

}  // namespace nivora::test
