#pragma once
#include "platform/workspace.hpp"

namespace nivora {

// Running programs of this user, read from /proc.
class ProcWorkspace : public Workspace {
public:
    std::vector<RunningApp> runningApplications() const override;
};

}  // namespace nivora
