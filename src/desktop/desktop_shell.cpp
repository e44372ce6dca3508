#include "desktop/desktop_shell.hpp"

#include <chrono>
#include <future>

#include "app/log.hpp"

namespace nivora {
namespace {

const Log log{"desktop"};

}  // namespace

DesktopShell::DesktopShell(const Platform& platform, DesktopPorts& ports)
    : scripting_(platform.main) {
    const bool on =
        !platform.defaults.get(kIconLayerKey) || platform.defaults.boolValue(kIconLayerKey);
    if (on)
        layer_ = std::make_unique<IconLayer>(IconLayer::Ports{
            platform.main, platform.screens, ports.folders, ports.layerWindows, ports.files,
            scripting_, platform.paths.desktop, platform.paths.support / "icon-places.json"});
    else
        log.info("The desktop icon layer is turned off");
    // With no layer the poller hears no clicks; its timer still asks (and is refused).
    poller_ = FinderPoller::make({platform.main, platform.queues, scripting_,
                                  layer_ ? layer_->mouse() : noClicks_, ports.folders, ports.recent,
                                  platform.paths.desktop});
}

DesktopShell::~DesktopShell() {
    // A query may be running on the poller's queue against the layer about to go: let it end.
    // (A queue that only runs when told, as in tests, is not waited for long.)
    // Its timers stop there too: a query starting after the wait would find the scripts gone.
    auto drained = std::make_shared<std::promise<void>>();
    poller_->queue().post([weak = std::weak_ptr<FinderPoller>(poller_), drained] {
        if (auto poller = weak.lock()) poller->stopTimers();
        drained->set_value();  // after the lock is let go: the last reference stays ours
    });
    drained->get_future().wait_for(std::chrono::seconds(2));
}

void DesktopShell::showIcons() {
    if (layer_) layer_->start();
}

}  // namespace nivora
