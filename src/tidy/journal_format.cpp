#include "tidy/journal_format.hpp"

#include <nlohmann/json.hpp>

#include "base/base64.hpp"
#include "base/value_json.hpp"
#include "tidy/name_order.hpp"

namespace nivora {
namespace {

using nlohmann::json;

// File names are bytes. One that is not UTF-8 is written as readable text with its exact bytes
// beside it, in base 64 under "<key>Bytes"; readers that know only the text still read it.
void putName(json& item, const std::string& key, const std::string& bytes) {
    item[key] = bytes;  // written with its bad bytes replaced
    if (!isValidUtf8(bytes)) item[key + "Bytes"] = base64(bytes);
}

// The text is required even beside the bytes.
std::string nameOf(const json& j, const std::string& key) {
    std::string text = j.at(key).get<std::string>();
    const auto bytes = j.find(key + "Bytes");
    if (bytes == j.end()) return text;
    auto decoded = fromBase64(bytes->get<std::string>());
    if (!decoded) throw std::invalid_argument(key);
    return std::move(*decoded);
}

// Throws on a missing member or a member of another type, which rejects the whole journal.
PackItem itemFromJson(const json& j) {
    return PackItem{
        .name = nameOf(j, "name"),
        .from = nameOf(j, "from"),
        .to = nameOf(j, "to"),
        .kind = j.at("kind").get<std::string>(),
        .restored = j.at("restored").get<bool>(),
        .pending = j.value("pending", false),
    };
}

PackRecord recordFromJson(const json& j) {
    auto date = parseIsoDate(j.at("date").get<std::string>());
    if (!date) throw std::invalid_argument("date");
    PackRecord record{.id = j.at("id").get<std::string>(), .date = *date, .items = {}};
    const json& items = j.at("items");
    // Checked by hand because the loop below would accept other types: null would pass as an empty
    // list, and an object would yield its member values.
    if (!items.is_array()) throw std::invalid_argument("items");
    for (const json& item : items) record.items.push_back(itemFromJson(item));
    return record;
}

}  // namespace

std::string encodeJournal(const std::vector<PackRecord>& records) {
    json out = json::array();
    for (const PackRecord& r : records) {
        json items = json::array();
        for (const PackItem& i : r.items) {
            json item = json::object();
            putName(item, "name", i.name);
            putName(item, "from", i.from);
            putName(item, "to", i.to);
            item["kind"] = i.kind;
            item["restored"] = i.restored;
            if (i.pending) item["pending"] = true;
            items.push_back(std::move(item));
        }
        out.push_back({{"id", r.id}, {"date", isoDate(r.date)}, {"items", std::move(items)}});
    }
    return out.dump(2, ' ', false, json::error_handler_t::replace);
}

std::optional<std::vector<PackRecord>> decodeJournal(const std::string& text) {
    // One bad record rejects them all, so the caller never gets part of a journal. "[]" gives an
    // empty list, which is not the same as nothing: PackEngine sets an unreadable file aside
    // before it saves over it.
    try {
        json j = json::parse(text);
        if (!j.is_array()) return std::nullopt;
        std::vector<PackRecord> records;
        for (const json& r : j) records.push_back(recordFromJson(r));
        return records;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string encodePins(const std::set<std::string>& names) {
    json out = json::array();
    for (const std::string& n : names) {
        // Written with its bytes replaced the name would never match its file again, which
        // would then be tidied although the user kept it out.
        if (isValidUtf8(n))
            out.push_back(n);
        else
            out.push_back({{"bytes", base64(n)}});
    }
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::set<std::string> decodePins(const std::string& text) {
    try {
        json j = json::parse(text);
        if (!j.is_array()) return {};
        std::set<std::string> names;
        for (const json& n : j) {
            if (n.is_string()) {
                names.insert(n.get<std::string>());
                continue;
            }
            auto bytes = fromBase64(n.at("bytes").get<std::string>());
            if (!bytes) return {};
            names.insert(std::move(*bytes));
        }
        return names;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace nivora
