#pragma once
// Callbacks handed to ports, timers and queues may be called after their owner is gone. An owner
// keeps one guard as a member and wraps such callbacks with it; once the guard (and so the owner)
// is destroyed, the wrapped callbacks do nothing. Callbacks run on the owner's thread.
#include <memory>
#include <utility>

namespace nivora {

class LifeGuard {
  public:
    LifeGuard() = default;
    LifeGuard(const LifeGuard&) = delete;
    LifeGuard& operator=(const LifeGuard&) = delete;

    template <class Callback>
    auto wrap(Callback callback) const {
        return [life = std::weak_ptr<const char>(token_),
                callback = std::move(callback)](auto&&... args) mutable {
            if (life.expired()) return;
            callback(std::forward<decltype(args)>(args)...);
        };
    }

  private:
    std::shared_ptr<const char> token_ = std::make_shared<const char>();
};

}  // namespace nivora
