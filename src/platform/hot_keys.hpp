#pragma once
#include <cstdint>
#include <functional>

namespace nivora {

enum Modifier : std::uint32_t { kControl = 1, kAlt = 2, kShift = 4, kSuper = 8 };

class HotKeys {
  public:
    virtual ~HotKeys() = default;
    // Returns 0 when the key is registered, otherwise a platform status.
    virtual int add(int id, char key, std::uint32_t modifiers, std::function<void()> onPress) = 0;
};

}  // namespace nivora
