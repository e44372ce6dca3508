#pragma once
// What the desktop session tells about and does for the program.
#include <string>
#include <sys/types.h>
#include <vector>

namespace nivora {

struct RunningApp {
    pid_t pid = 0;
    std::string bundleId;
    std::string name;
};

class Workspace {
public:
    virtual ~Workspace() = default;
    virtual std::vector<RunningApp> runningApplications() const = 0;
};

}  // namespace nivora
