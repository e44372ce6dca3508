#pragma once
// The names that are never tidied and never get snow.
#include <string>
#include <vector>

namespace nivora {

class KeptOut {
  public:
    virtual ~KeptOut() = default;
    virtual bool contains(const std::string& name) const = 0;
    virtual void add(const std::vector<std::string>& names) = 0;
    virtual void clear() = 0;
};

}  // namespace nivora
