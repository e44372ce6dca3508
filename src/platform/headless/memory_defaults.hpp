/*
 * Keeps settings in memory only, so they last as long as the object.
 */
#pragma once
#include "platform/settings_store.hpp"

namespace nivora {

class MemoryDefaults : public SettingsStore {
  public:
    // Looks the key up without inserting it; an absent key gives nothing, and a found value is
    // returned as a copy.
    std::optional<Value> get(const std::string& key) const override {
        auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }
    void set(const std::string& key, Value value) override { values_[key] = std::move(value); }
    void remove(const std::string& key) override { values_.erase(key); }
    void removeDomain() override { values_.clear(); }

  private:
    Dict values_;
};

}  // namespace nivora
