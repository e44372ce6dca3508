#pragma once
#include <functional>

namespace nivora {

class Power {
  public:
    virtual ~Power() = default;
    virtual bool onBattery() const = 0;
    virtual bool lowPowerMode() const = 0;
    virtual void onChange(std::function<void()> handler) = 0;
};

}  // namespace nivora
