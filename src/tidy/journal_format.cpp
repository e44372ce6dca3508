/*
 * Converts the tidy journal and the kept-out names to JSON text and back. The two differ in
 * strictness: a journal that cannot be written or read in full is reported to the caller, since
 * PackEngine relies on it to undo moves, while the name list falls back to replaced characters or
 * an empty set. Parsing errors are thrown by the helpers and caught in the decode functions, so
 * none leaves them.
 */
#include "tidy/journal_format.hpp"

#include <nlohmann/json.hpp>

#include "base/value_json.hpp"

namespace nivora {
namespace {

using nlohmann::json;

// Throws on a missing member or a member of another type, which rejects the whole journal.
PackItem itemFromJson(const json& j) {
    return PackItem{
        .name = j.at("name").get<std::string>(),
        .from = j.at("from").get<std::string>(),
        .to = j.at("to").get<std::string>(),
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

Expected<std::string> encodeJournal(const std::vector<PackRecord>& records) {
    json out = json::array();
    for (const PackRecord& r : records) {
        json items = json::array();
        for (const PackItem& i : r.items) {
            json item = {{"name", i.name},
                         {"from", i.from},
                         {"to", i.to},
                         {"kind", i.kind},
                         {"restored", i.restored}};
            // Written only when true; itemFromJson reads a missing member as false, so settled
            // items come back unchanged.
            if (i.pending) item["pending"] = true;
            items.push_back(std::move(item));
        }
        out.push_back({{"id", r.id}, {"date", isoDate(r.date)}, {"items", std::move(items)}});
    }
    // Building the values does not check their text; dump is what throws when a name or path is
    // not UTF-8.
    try {
        return out.dump(2);
    } catch (const json::exception& e) {
        return fail(ErrorKind::encode, std::string("the journal cannot hold a name: ") + e.what());
    }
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
    for (const std::string& n : names) out.push_back(n);
    // Compact, with non-ASCII letters left as they are. Bytes that are not UTF-8 become the
    // replacement character instead of throwing, so one such name cannot stop the list from being
    // written.
    return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::set<std::string> decodePins(const std::string& text) {
    try {
        json j = json::parse(text);
        if (!j.is_array()) return {};
        std::set<std::string> names;
        // An element that is not a string throws, which drops the names read so far; duplicates
        // merge in the set.
        for (const json& n : j) names.insert(n.get<std::string>());
        return names;
    } catch (const std::exception&) {
        return {};
    }
}

}  // namespace nivora
