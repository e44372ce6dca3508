#pragma once
#include <functional>

namespace nivora {

class Power {
  public:
    virtual ~Power() = default;
    virtual bool onBattery() const = 0;
    virtual bool lowPowerMode() const = 0;
    // Nobody sees the desktop: the screen saver runs or the session is locked.
    virtual bool screenLocked() const = 0;
    // Called whenever any of the above may have changed.
    virtual void onChange(std::function<void()> handler) = 0;
};

}  // namespace nivora
