#pragma once
// Measures how old each desktop entry is, on a worker: whenever the set of entries changes, and
// once a day for the ones already there, since ages grow while nothing changes.
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "base/life_guard.hpp"
#include "desktop/icon_model.hpp"
#include "platform/main_loop.hpp"
#include "platform/recent_files.hpp"
#include "platform/serial_queue.hpp"

namespace nivora {

class IconAges {
  public:
    IconAges(IconModel& model, MainLoop& main, QueueFactory& queues, RecentFiles& recent);
    ~IconAges();
    IconAges(const IconAges&) = delete;
    IconAges& operator=(const IconAges&) = delete;

  private:
    void changed();
    void measure();

    IconModel& model_;
    MainLoop& main_;
    RecentFiles& recent_;
    std::vector<std::filesystem::path> measured_;  // the entries last sent to the worker
    std::optional<TimerId> daily_;
    LifeGuard guard_;
    std::unique_ptr<SerialQueue> queue_;  // last: its job ends before the rest goes
};

}  // namespace nivora
