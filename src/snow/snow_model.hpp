#pragma once
// Which desktop icons carry snow, where and how deep, screen by screen. Aged snow grows on
// files nobody opened or changed for some days; buried icons lie under a mound until uncovered.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "desktop/file_ages.hpp"
#include "desktop/icon_model.hpp"
#include "platform/main_loop.hpp"
#include "platform/screens.hpp"
#include "platform/settings_store.hpp"
#include "snow/kept_out.hpp"
#include "snow/mound_overlay.hpp"

namespace nivora {

// What the snow reads; every reference outlives the model.
struct SnowSources {
    const Dict& settings;
    const IconModel& icons;
    std::set<std::string>& buried;  // names of buried icons
    SettingsStore& defaults;
    KeptOut& keptOut;
    MainLoop& main;
    std::string tidyFolderName;
    const std::vector<std::unique_ptr<MoundOverlay>>& overlays;
    std::function<void()> rebuildMenu;
};

class SnowModel {
  public:
    explicit SnowModel(SnowSources sources);

    std::map<std::string, TimePoint> agedDug;  // aged snow peeked open, by last refresh

    // Recomputes every overlay's mounds, aged snow and icon boxes from the icons.
    void pushMounds();
    // The aged snow on the icons of the screen at frame, in that screen's points.
    std::vector<AgedRecord> agedSnow(const Rect& frame, double w, double labelH) const;
    double ageDepth(double age) const;
    // The setting as a number, or fallback when it holds none.
    double ageSet(const std::string& key, double fallback) const;
    // Stores the buried names, which the next launch reads back.
    void saveBuried();

    void clearAllSnow();
    void undoClearSnow();

  private:
    SnowSources in_;
};

}  // namespace nivora
