/*
 * Sorts indexes of desktop entries and translates the orders to and from their words. The sort
 * compares folders first, then the order's key, and falls back on nameBefore when the keys tie.
 * That in turn rests on compareNames, which ignores case and reads digit runs as numbers, so names
 * it calls equal still need a last comparison by bytes.
 */
#include "desktop/arrange_order.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <numeric>

#include "desktop/copy_names.hpp"

namespace nivora {
namespace {

constexpr std::array<std::pair<ArrangeOrder, std::string_view>, 4> words{{
    {ArrangeOrder::name, "name"},
    {ArrangeOrder::modified, "modified"},
    {ArrangeOrder::size, "size"},
    {ArrangeOrder::type, "type"},
}};

// The cast matters: std::tolower is undefined for negative values, which bytes above 0x7F can be
// as plain char.
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}
bool digit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// -1, 0 or 1: letters case-blind, runs of digits by their value.
int compareNames(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (digit(a[i]) && digit(b[j])) {
            const std::size_t startA = i, startB = j;
            while (i < a.size() && digit(a[i])) ++i;
            while (j < b.size() && digit(b[j])) ++j;
            std::string_view runA = a.substr(startA, i - startA);
            std::string_view runB = b.substr(startB, j - startB);
            while (runA.size() > 1 && runA.front() == '0') runA.remove_prefix(1);
            while (runB.size() > 1 && runB.front() == '0') runB.remove_prefix(1);
            // With leading zeros gone, the longer run is the larger number, so nothing is
            // converted and no run is too long: "10" against "2" is settled by lengths 2 and 1.
            // Equal lengths compare digit by digit.
            if (runA.size() != runB.size()) return runA.size() < runB.size() ? -1 : 1;
            if (const int c = runA.compare(runB); c != 0) return c < 0 ? -1 : 1;
            continue;
        }
        const char x = lower(a[i]), y = lower(b[j]);
        if (x != y) return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    // One name is used up without a difference, so the one with text left comes later: "file"
    // before "file 2".
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    return 0;
}

// Lowercased so that ".PDF" and ".pdf" sort as one type. Folders and names without an extension
// give an empty string, which sorts first.
std::string extensionOf(const ArrangeFacts& entry) {
    std::string extension = splitName(entry.name, entry.folder).extension;
    std::transform(extension.begin(), extension.end(), extension.begin(), lower);
    return extension;
}

}  // namespace

std::string_view arrangeWord(ArrangeOrder order) {
    for (const auto& [known, word] : words)
        if (known == order) return word;
    return "name";
}

std::optional<ArrangeOrder> arrangeOrderOf(std::string_view word) {
    for (const auto& [order, known] : words)
        if (known == word) return order;
    return std::nullopt;
}

bool nameBefore(std::string_view a, std::string_view b) {
    const int c = compareNames(a, b);
    // "a01" and "a1" compare equal above; the bytes then put "a01" first, so two different names
    // never tie.
    return c != 0 ? c < 0 : a < b;
}

std::vector<std::size_t> arrangeSequence(const std::vector<ArrangeFacts>& entries,
                                         ArrangeOrder order) {
    // Worked out once per entry rather than in every comparison, and indexed like entries. It
    // stays empty for the other orders, which never read it.
    std::vector<std::string> extensions;
    if (order == ArrangeOrder::type) {
        for (const ArrangeFacts& entry : entries) extensions.push_back(extensionOf(entry));
    }
    std::vector<std::size_t> sequence(entries.size());
    std::iota(sequence.begin(), sequence.end(), 0);
    std::stable_sort(sequence.begin(), sequence.end(), [&](std::size_t x, std::size_t y) {
        const ArrangeFacts& a = entries[x];
        const ArrangeFacts& b = entries[y];
        if (a.folder != b.folder) return a.folder;
        switch (order) {
            case ArrangeOrder::modified:
                if (a.modified != b.modified) return a.modified > b.modified;
                break;
            case ArrangeOrder::size:
                if (a.size != b.size) return a.size > b.size;
                break;
            case ArrangeOrder::type:
                if (extensions[x] != extensions[y]) return extensions[x] < extensions[y];
                break;
            case ArrangeOrder::name:
                break;
        }
        return nameBefore(a.name, b.name);
    });
    return sequence;
}

}  // namespace nivora
