#pragma once
// A tidy flow on test doubles and a virtual clock, over a real desktop folder.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/memory_defaults.hpp"
#include "platform/headless/virtual_clock.hpp"
#include "support/fake_workspace.hpp"
#include "support/fixed_screens.hpp"
#include "support/recording_panels.hpp"
#include "support/temp_dir.hpp"
#include "tidy/tidy_flow.hpp"

namespace nivora::test {

class TidyFlowRig {
  public:
    TidyFlowRig();

    // A file in the Desktop folder (paths.desktop) with this age in days; folders when the name
    // ends in "/".
    void put(const std::string& name, double days);
    // Shows the icons of these names and ages, centred along one row.
    void report(const std::vector<std::pair<std::string, double>>& icons);
    // Shows these icons: names with their centres, 40 days old.
    void place(const std::vector<std::pair<std::string, Point>>& icons);
    std::string desktop(const std::string& name = "") const;
    // The text of the newest panel, "" when none shows.
    std::string shown() const { return panels.frontText(); }

    TempDir home;
    Paths paths;
    VirtualClock clock;
    MemoryDefaults defaults;
    FixedScreens screens;
    FakeWorkspace workspace;
    RecordingPanels panels;
    Dict settings;
    IconModel icons;
    TidyUI ui;

    int stirs = 0;
    bool wallpaperOff = false;
    bool systemReduceMotion = false;
    std::set<std::string> buried;
    std::vector<FlightOverlay> overlays;
    std::vector<std::string> scripts;  // what the overlays were asked to evaluate

    std::unique_ptr<TidyFlow> flow;
};

}  // namespace nivora::test
