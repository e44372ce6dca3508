#include "platform/linux/json_file_defaults.hpp"

#include "base/atomic_file.hpp"
#include "base/log.hpp"
#include "base/safe_move.hpp"
#include "base/value_json.hpp"

namespace nivora {
namespace {
const Log log{"settings"};
}

JsonFileDefaults::JsonFileDefaults(std::filesystem::path file)
    : file_(std::move(file)), writes_(log, "The settings") {
    auto text = readFile(file_);
    if (!text) {
        if (entryExists(file_)) problem_ = text.error().text;
        return;
    }
    auto json = nlohmann::json::parse(*text, nullptr, false);
    auto value = json.is_object() ? fromJson(json) : std::nullopt;
    if (value && value->is<Dict>())
        values_ = *value->as<Dict>();
    else
        problem_ = file_.string() + ": not a dictionary of settings";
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
    if (problem_) {
        auto aside = keepAside(file_);
        if (!aside) {
            // Never write over what could not be read.
            log.warning(*problem_ + "; not kept aside: " + aside.error().text, "keep aside");
            return;
        }
        log.warning(*problem_ + "; kept aside as " + aside->string());
        problem_.reset();
    }
    std::string text;
    try {
        text = toJson(Value(values_)).dump(2);
    } catch (const nlohmann::json::exception&) {
        return;  // a string that is not valid UTF-8: keep the last good file
    }
    writes_.note(writeFileAtomically(file_, text + "\n"));
}

}  // namespace nivora
