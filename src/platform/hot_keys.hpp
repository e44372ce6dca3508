#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace nivora {

enum Modifier : std::uint32_t { kControl = 1, kAlt = 2, kShift = 4, kSuper = 8 };

class HotKeys {
  public:
    virtual ~HotKeys() = default;
    // Returns 0 when the key is registered, otherwise a platform status. The description says
    // what the key does, in the user's language, for a desktop that lists the keys it gives.
    virtual int add(int id, char key, std::uint32_t modifiers, const std::string& description,
                    std::function<void()> onPress) = 0;
};

}  // namespace nivora
