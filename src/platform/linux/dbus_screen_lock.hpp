#pragma once
// Whether nobody can see the desktop, as the session tells it: the screen saver of the desktop
// runs (its ActiveChanged signal on the session bus), or logind says the session is locked (its
// LockedHint, Lock and Unlock on the system bus). A service that is missing counts as never
// active; one that comes later is followed from then on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/life_guard.hpp"

typedef struct _GDBusProxy GDBusProxy;
typedef struct _GVariant GVariant;

namespace nivora {

class DbusScreenLock {
  public:
    // changed: called on the main loop whenever locked() may have changed.
    explicit DbusScreenLock(std::function<void()> changed);
    ~DbusScreenLock();
    DbusScreenLock(const DbusScreenLock&) = delete;
    DbusScreenLock& operator=(const DbusScreenLock&) = delete;

    bool locked() const;

  private:
    struct Saver {
        GDBusProxy* proxy;
        bool active = false;
    };
    void watchSavers();
    void watchSession();
    void askSaver(Saver& saver);
    void saverSignal(Saver& saver, const std::string& signal, GVariant* parameters);
    void sessionSignal(const std::string& signal);

    std::function<void()> changed_;
    std::vector<std::unique_ptr<Saver>> savers_;
    GDBusProxy* session_ = nullptr;  // logind's object of our session
    bool lockSignalled_ = false;     // Lock came after the last Unlock
    LifeGuard guard_;
};

}  // namespace nivora
