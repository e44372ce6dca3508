/*
 * Creates and removes the icon layer as the stored setting changes, and keeps the model and the
 * hooks in step with it. A layer is started only once showIcons has been called; showing_
 * remembers that, so a layer made later by setOn starts at once.
 */
#include "desktop/desktop_shell.hpp"

namespace nivora {

DesktopShell::DesktopShell(const Platform& platform, DesktopPorts& ports, IconModel& model)
    : ports_{platform.main,
             platform.screens,
             ports.folders,
             ports.layerWindows,
             ports.files,
             model,
             platform.defaults,
             ports.clipboard,
             ports.transfers,
             ports.progress,
             ports.trash,
             platform.paths.desktop,
             platform.paths.support / "icon-places.json",
             platform.paths.templates},
      model_(model),
      ages_(model_, platform.main, platform.queues, ports.recent) {
    // A missing setting counts as on; only a stored value that reads as false keeps the layer from
    // being made.
    const bool on =
        !platform.defaults.get(kIconLayerKey) || platform.defaults.boolValue(kIconLayerKey);
    if (on)
        makeLayer();
    else
        model_.turnOff("the desktop icon layer is turned off (" + std::string(kIconLayerKey) +
                       " is false)");
}

// Hooks hear of the new layer before it is started.
void DesktopShell::makeLayer() {
    layer_ = std::make_unique<IconLayer>(ports_);
    tell();
}

void DesktopShell::tell() {
    for (const auto& hook : hooks_) hook(layer_.get());
}

void DesktopShell::showIcons() {
    showing_ = true;
    if (layer_) layer_->start();
}

void DesktopShell::setOn(bool on) {
    ports_.defaults.set(kIconLayerKey, on);
    // The setting is stored even when nothing changes, but hooks are not told twice.
    if (on == this->on()) return;
    if (on) {
        makeLayer();
        if (showing_) layer_->start();
    } else {
        // The hooks get null only after the layer is destroyed, so they must not use an earlier
        // pointer when called.
        layer_.reset();  // its windows go, its places are written
        model_.turnOff("the desktop icon layer was turned off");
        tell();
    }
}

void DesktopShell::onLayer(std::function<void(IconLayer*)> hook) {
    hook(layer_.get());
    hooks_.push_back(std::move(hook));
}

}  // namespace nivora
