#pragma once
// The user's trash as one place: every trash folder (the home one and each volume's) together,
// as file managers show it.
#include <functional>

#include "base/expected.hpp"

namespace nivora {

class TrashCan {
  public:
    virtual ~TrashCan() = default;
    // Whether it holds nothing.
    virtual bool empty() = 0;
    // changed runs on the main loop when items come or go.
    virtual void onChange(std::function<void()> changed) = 0;
    // In the file manager.
    virtual Expected<> open() = 0;
    // Deletes every item for good, off the main loop; done runs on it, with what failed.
    virtual void emptyAll(std::function<void(Expected<>)> done) = 0;
};

}  // namespace nivora
