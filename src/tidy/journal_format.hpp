#pragma once
// The text of the tidy journal and of the kept-out list.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/expected.hpp"
#include "tidy/pack_types.hpp"

namespace nivora {

// A pretty-printed JSON array of records. A name, origin or target that is not UTF-8 keeps its
// exact bytes, so every file name the disk holds can be journalled and found again.
std::string encodeJournal(const std::vector<PackRecord>& records);
// Nothing when the text is not a journal: every member of every record and item is required,
// but for "pending", which only items journalled before their move carry.
std::optional<std::vector<PackRecord>> decodeJournal(const std::string& text);

// A compact JSON array of the names, sorted; a name that is not UTF-8 as {"bytes": <base 64>}.
std::string encodePins(const std::set<std::string>& names);
// The names of a JSON array of strings; empty for anything else.
std::set<std::string> decodePins(const std::string& text);

}  // namespace nivora
