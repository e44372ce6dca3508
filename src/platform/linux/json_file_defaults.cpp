#include "platform/linux/json_file_defaults.hpp"

#include "app/atomic_file.hpp"
#include "app/value_json.hpp"

namespace nivora {

JsonFileDefaults::JsonFileDefaults(std::filesystem::path file) : file_(std::move(file)) {
    auto text = readFile(file_);
    if (!text) return;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    auto value = json.is_object() ? fromJson(json) : std::nullopt;
    if (value && value->is<Dict>())
        values_ = *value->as<Dict>();
    else
        corrupt_ = true;
}

std::optional<Value> JsonFileDefaults::get(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void JsonFileDefaults::set(const std::string& key, Value value) {
    values_[key] = std::move(value);
    save();
}

void JsonFileDefaults::remove(const std::string& key) {
    values_.erase(key);
    save();
}

void JsonFileDefaults::removeDomain() {
    values_.clear();
    save();
}

void JsonFileDefaults::save() {
    std::error_code ec;
    std::filesystem::create_directories(file_.parent_path(), ec);
    if (corrupt_) {
        auto aside = file_;
        aside += ".corrupt";
        std::filesystem::rename(file_, aside, ec);
        corrupt_ = false;
    }
    std::string text;
    try {
        text = toJson(Value(values_)).dump(2);
    } catch (const nlohmann::json::exception&) {
        return;  // a string that is not valid UTF-8: keep the last good file
    }
    writeFileAtomically(file_, text + "\n");
}

}  // namespace nivora
