#pragma once
// A platform made of test doubles: a virtual clock, in-memory defaults, fixed screens, a fake
// workspace, desktop windows that record.
#include "platform/headless/memory_defaults.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "platform/platform.hpp"
#include "support/fake_desktop_windows.hpp"
#include "support/fake_workspace.hpp"
#include "support/fixed_screens.hpp"

namespace nivora::test {

struct TestPlatform {
    VirtualClock clock;
    MemoryDefaults defaults;
    FixedScreens screens;
    FakeWorkspace workspace;
    Paths paths;
    FakeDesktopWindows windows;

    Platform platform() {
        return Platform{clock, clock, screens, defaults, workspace, paths, &windows};
    }
};

}  // namespace nivora::test
