#pragma once
// Measures how old each desktop entry is, on a worker: each entry when it comes, and once a day
// all of them, since ages grow while nothing changes.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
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
    void measureAll();
    void measure(std::vector<std::filesystem::path> paths);

    IconModel& model_;
    MainLoop& main_;
    RecentFiles& recent_;
    std::unordered_set<std::string> asked_;  // paths on their way to the worker and back
    std::optional<TimerId> daily_;
    LifeGuard guard_;
    std::unique_ptr<SerialQueue> queue_;  // last: its job ends before the rest goes
};

}  // namespace nivora
