/*
 * Replays timed key presses against a fixed list and checks which index each one selects, feeding
 * the selection back in as the current one.
 */
#include "desktop/type_ahead.hpp"

#include <gtest/gtest.h>

namespace nivora {
namespace {

TEST(TypeAhead, KeysMakeAPrefixUntilAPause) {
    const std::vector<std::string> names{"Budget.ods", "notes.txt", "Notebook", "photos", "pic"};
    struct Key {
        const char* text;
        double at;
        std::optional<std::size_t> selects;
    };
    // Typing n, o, t, e, b narrows to Notebook, index 2; p again and again steps 3, 4 and back to
    // 3. After x, a quick b still finds nothing, but b after a pause finds index 0.
    struct Case {
        const char* what;
        std::vector<Key> keys;
    } cases[] = {
        {"case-blind prefix",
         {{"n", 0, 1}, {"O", 0.2, 1}, {"t", 0.4, 1}, {"e", 0.5, 1}, {"b", 0.6, 2}}},
        {"a pause starts anew", {{"p", 0, 3}, {"n", 2, 1}}},
        {"a repeated letter steps", {{"p", 0, 3}, {"p", 0.3, 4}, {"p", 0.6, 3}}},
        {"no match selects nothing",
         {{"x", 0, std::nullopt}, {"b", 0.5, std::nullopt}, {"b", 3, 0}}},
        {"a longer prefix moves on", {{"p", 0, 3}, {"i", 0.3, 4}}},
    };
    for (const Case& c : cases) {
        TypeAhead typing;
        std::optional<std::size_t> current;
        for (const Key& key : c.keys) {
            const auto selected = typing.type(key.text, key.at, names, current);
            EXPECT_EQ(selected, key.selects) << c.what << ": " << key.text << " at " << key.at;
            // A miss leaves the earlier selection in place for the next key.
            if (selected) current = selected;
        }
    }
}

}  // namespace
}  // namespace nivora
