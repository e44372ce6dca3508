#pragma once
// The user's defaults as one JSON file, read at start and on reload, written whole and atomically
// on each change. A file that cannot be read or parsed at start reads as empty; one spoilt later
// keeps the values last read. Either is kept aside under a free "<name>.corrupt" name (logged)
// before the next write replaces it.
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
    bool reload() override;

  private:
    void save();
    std::optional<Dict> parse(const std::string& text);

    std::filesystem::path file_;
    Dict values_;
    std::optional<std::string> problem_;  // why the file found could not be read
    std::string known_;                   // the file's text as we last read or wrote it
    WriteReport writes_;
};

}  // namespace nivora
