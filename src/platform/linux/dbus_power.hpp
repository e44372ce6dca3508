#pragma once
// The machine's power state from the system bus: UPower's OnBattery and power-profiles-daemon's
// active profile ("power-saver" counts as low-power mode). Without UPower the batteries of
// /sys/class/power_supply tell; without power-profiles-daemon there is no power saving. The
// session's screen saver and lock come from DbusScreenLock.
#include <functional>

#include "platform/linux/dbus_screen_lock.hpp"
#include "platform/power.hpp"

typedef struct _GDBusProxy GDBusProxy;

namespace nivora {

class DbusPower : public Power {
  public:
    DbusPower();
    ~DbusPower() override;
    DbusPower(const DbusPower&) = delete;
    DbusPower& operator=(const DbusPower&) = delete;

    bool onBattery() const override;
    bool lowPowerMode() const override;
    bool screenLocked() const override { return lock_.locked(); }
    void onChange(std::function<void()> handler) override;

  private:
    GDBusProxy* upower_ = nullptr;
    GDBusProxy* profiles_ = nullptr;
    std::function<void()> changed_;
    DbusScreenLock lock_{[this] {
        if (changed_) changed_();
    }};
};

}  // namespace nivora
