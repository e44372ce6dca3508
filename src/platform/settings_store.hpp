#pragma once
// The application's own domain of the user's defaults.
#include <optional>
#include <string>

#include "base/value.hpp"

namespace nivora {

class SettingsStore {
  public:
    virtual ~SettingsStore() = default;
    virtual std::optional<Value> get(const std::string& key) const = 0;
    virtual void set(const std::string& key, Value value) = 0;
    virtual void remove(const std::string& key) = 0;
    virtual void removeDomain() = 0;
    // Reads the stored values anew; true when someone else changed them since we last read or
    // wrote them. A store nobody else writes never changes.
    virtual bool reload() { return false; }

    bool boolValue(const std::string& key) const {
        auto v = get(key);
        // A missing key or a value of another type reads as false; the type is tested before as is
        // dereferenced.
        return v && v->is<bool>() && *v->as<bool>();
    }
};

}  // namespace nivora
