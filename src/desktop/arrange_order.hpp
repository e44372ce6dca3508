#pragma once
// The orders "Arrange Icons" lays the desktop out in, as file managers sort: folders first, then
// by the chosen key, ties by name.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nivora {

enum class ArrangeOrder { name, modified, size, type };

// The order's word in menus and settings: "name", "modified", "size", "type".
std::string_view arrangeWord(ArrangeOrder order);
std::optional<ArrangeOrder> arrangeOrderOf(std::string_view word);

struct ArrangeFacts {
    std::string name;
    bool folder = false;
    std::int64_t modified = 0;  // seconds since the epoch
    std::uint64_t size = 0;     // bytes; folders count as 0
};

// Indexes of `entries` in the order's sequence: names case-blind with numbers by value
// ("file 2" before "file 10"), newest first, largest first, types by extension.
std::vector<std::size_t> arrangeSequence(const std::vector<ArrangeFacts>& entries,
                                         ArrangeOrder order);

// Whether a comes before b in the name order people expect of file managers.
bool nameBefore(std::string_view a, std::string_view b);

}  // namespace nivora
