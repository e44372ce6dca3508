#include "desktop/desktop_shell.hpp"

namespace nivora {

DesktopShell::DesktopShell(const Platform& platform, DesktopPorts& ports, IconModel& model)
    : model_(model), ages_(model_, platform.main, platform.queues, ports.recent) {
    const bool on =
        !platform.defaults.get(kIconLayerKey) || platform.defaults.boolValue(kIconLayerKey);
    if (on)
        layer_ = std::make_unique<IconLayer>(IconLayer::Ports{
            platform.main, platform.screens, ports.folders, ports.layerWindows, ports.files, model_,
            platform.defaults, ports.clipboard, ports.transfers, ports.progress, ports.trash,
            platform.paths.desktop, platform.paths.support / "icon-places.json",
            platform.paths.templates});
    else
        model_.turnOff("the desktop icon layer is turned off (" + std::string(kIconLayerKey) +
                       " is false)");
}

void DesktopShell::showIcons() {
    if (layer_) layer_->start();
}

}  // namespace nivora
