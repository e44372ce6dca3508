#pragma once
// Decodes pictures off the main thread and hands them back on the main loop.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "platform/main_loop.hpp"
#include "platform/serial_queue.hpp"
#include "render/picture.hpp"

namespace nivora {

class PictureLoader {
  public:
    using Done = std::function<void(std::optional<RgbaPicture>)>;

    PictureLoader(QueueFactory& queues, MainLoop& main);

    // Decodes file on the loader's queue, then calls done on the main loop (an owner that may
    // be gone by then wraps done with its LifeGuard). Pictures are handed back in the order they
    // were asked for.
    void load(std::filesystem::path file, Done done);

  private:
    std::unique_ptr<SerialQueue> queue_;
    MainLoop& main_;
};

}  // namespace nivora
