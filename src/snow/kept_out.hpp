#pragma once
// The names that are never tidied and never get snow.
#include <string>
#include <vector>

namespace nivora {

class KeptOut {
  public:
    virtual ~KeptOut() = default;
    virtual bool contains(const std::string& name) const = 0;
};

}  // namespace nivora
