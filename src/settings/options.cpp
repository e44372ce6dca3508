/*
 * Searches the words from the second on, so the executable's own name is never taken for an
 * option; min keeps that start valid when there are no words.
 */
#include "settings/options.hpp"

#include <algorithm>

namespace nivora {

bool Options::has(const std::string& option) const {
    return std::find(words_.begin() + std::min<size_t>(1, words_.size()), words_.end(), option) !=
           words_.end();
}

std::optional<std::string> Options::value(const std::string& option) const {
    auto begin = words_.begin() + std::min<size_t>(1, words_.size());
    auto it = std::find(begin, words_.end(), option);
    if (it == words_.end() || std::next(it) == words_.end()) return std::nullopt;
    return *std::next(it);
}

}  // namespace nivora
