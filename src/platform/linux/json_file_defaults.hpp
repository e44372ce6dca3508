#pragma once
// The user's defaults as one JSON file, read once and written whole and atomically on each change.
// A file that cannot be read or parsed reads as empty and is kept aside under a free
// "<name>.corrupt" name (logged) before the first write replaces it.
#include <filesystem>
#include <optional>
#include <string>

#include "base/write_report.hpp"
#include "platform/settings_store.hpp"

namespace nivora {

class JsonFileDefaults : public SettingsStore {
  public:
    explicit JsonFileDefaults(std::filesystem::path file);

    std::optional<Value> get(const std::string& key) const override;
    void set(const std::string& key, Value value) override;
    void remove(const std::string& key) override;
    void removeDomain() override;

  private:
    void save();

    std::filesystem::path file_;
    Dict values_;
    std::optional<std::string> problem_;  // why the file found could not be read
    WriteReport writes_;
};

}  // namespace nivora
