#pragma once
// The value records of tidying: what moved, where to, and what a tidy or an undo achieved.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "base/expected.hpp"
#include "base/value.hpp"

namespace nivora {

// One moved desktop entry.
struct PackItem {
    std::string name;  // the entry's name on the desktop when it was tidied
    std::string from;  // where it was
    std::string to;    // where it went
    std::string kind;  // its category, e.g. "Documents"
    bool restored = false;
    // Journalled before its move and not yet known to have moved: a kill in between leaves
    // it for the repair at the next start to settle.
    bool pending = false;
    bool operator==(const PackItem&) const = default;
};

// One tidy: its id ("2024-12-01 10.15.00", or with " (2)" ... when taken), when, and what.
struct PackRecord {
    std::string id;
    Date date;
    std::vector<PackItem> items;
    bool operator==(const PackRecord&) const = default;
};

// A desktop entry as a tidy sees it; `skip` says why it must stay, in the user's words.
struct PackCandidate {
    std::string path;
    std::string name;
    std::uintmax_t size = 0;
    std::string kind;
    std::chrono::system_clock::time_point modified;
    std::optional<std::string> skip;
};

struct PackResult {
    int packed = 0;
    std::vector<std::string> failed;
    std::string recordID;  // empty when nothing was chosen
    // Why the tidy stopped: its journal could not be written (nothing moved), or the store's
    // disk is full or read-only (what moved before stays journalled). Empty otherwise.
    std::optional<Error> problem;
};

struct RestoreResult {
    int restored = 0;
    std::vector<std::string> failed;
    int passedOver = 0;  // later tidies an undo went past: none of their files were left to restore
};

// A journalled entry that is still in the store.
struct Packed {
    std::string recordID;
    std::size_t index = 0;
    PackItem item;
    Date date;
};

}  // namespace nivora
