#pragma once
// A platform made of test doubles: a virtual clock, in-memory defaults, fixed screens.
#include "platform/headless/memory_defaults.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "platform/platform.hpp"

namespace nivora::test {

class FixedScreens : public Screens {
public:
    std::vector<Screen> screens{Screen{{0, 0, 1440, 900}, {0, 0, 1440, 875}, 1}};
    std::vector<Screen> list() const override { return screens; }
    void onChange(std::function<void()> handler) override { handler_ = std::move(handler); }
    void change(std::vector<Screen> next) {
        screens = std::move(next);
        if (handler_) handler_();
    }

private:
    std::function<void()> handler_;
};

class FakeWorkspace : public Workspace {
public:
    std::vector<RunningApp> apps;
    std::vector<RunningApp> runningApplications() const override { return apps; }
};

struct TestPlatform {
    VirtualClock clock;
    MemoryDefaults defaults;
    FixedScreens screens;
    FakeWorkspace workspace;
    Paths paths;

    Platform platform() { return Platform{clock, clock, screens, defaults, workspace, paths}; }
};

}  // namespace nivora::test
