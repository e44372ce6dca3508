/*
 * Holds the settings in values_ and mirrors them to a JSON file. The constructor and reload() fill
 * values_ through parse(); each setter changes values_ first, then save() rewrites the whole file.
 * Reading and writing share problem_, which makes save() move an unreadable file away before
 * writing, and known_, by which reload() tells a foreign edit from our own text.
 */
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
        // A missing file is an ordinary first start; only an entry that exists yet cannot be read
        // counts as a problem.
        if (entryExists(file_)) problem_ = text.error().text;
        return;
    }
    known_ = *text;
    if (auto values = parse(*text)) values_ = std::move(*values);
}

std::optional<Dict> JsonFileDefaults::parse(const std::string& text) {
    // With exceptions off, bad syntax gives a discarded value, which is no object either, so it
    // fails just as a top-level array does.
    auto json = nlohmann::json::parse(text, nullptr, false);
    auto value = json.is_object() ? fromJson(json) : std::nullopt;
    if (value && value->is<Dict>()) return *value->as<Dict>();
    problem_ = file_.string() + ": not a dictionary of settings";
    return std::nullopt;
}

// Our own writes read back as known; a file spoilt by hand is said once and changes nothing.
bool JsonFileDefaults::reload() {
    auto text = readFile(file_);
    if (!text || *text == known_) return false;
    // Noted before parsing, so that the next reload() finds a spoilt text equal and does not warn
    // again.
    known_ = *text;
    auto values = parse(*text);
    if (!values) {
        log.warning(*problem_ + "; the settings read before stay");
        return false;
    }
    problem_.reset();
    values_ = std::move(*values);
    return true;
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
            // The change stays in values_ and problem_ stays set, so the next save() tries again.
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
    text += "\n";
    // After a failed write known_ keeps the old text: if the file still holds it, reload() does
    // not bring the old values back.
    if (writes_.note(writeFileAtomically(file_, text))) known_ = std::move(text);
}

}  // namespace nivora
