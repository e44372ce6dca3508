/*
 * Runs dropActionOf over a table of modifier keys, file systems and offered actions.
 */
#include "desktop/drop_rules.hpp"

#include <gtest/gtest.h>

namespace nivora {
namespace {

using Action = std::optional<DropAction>;

TEST(DropRules, KeysAndFileSystemsChooseTheActionTheSourceAllows) {
    const DropOffer all{};
    const DropOffer copyOnly{false, true, false};
    struct Case {
        Modifiers mods;
        bool sameFileSystem;
        DropOffer offer;
        Action action;
    };
    // Without keys, a drop moves within one file system and copies between two, and falls back to
    // a copy when a move is not offered. An action asked for by keys has no such fallback: if the
    // source does not offer it, the result is nullopt.
    const Case cases[] = {
        {{false, false}, true, all, DropAction::move},
        {{false, false}, false, all, DropAction::copy},
        {{false, true}, false, all, DropAction::move},  // Shift moves
        {{true, false}, true, all, DropAction::copy},   // Control copies
        {{true, true}, true, all, DropAction::link},    // both link
        {{false, false}, true, copyOnly, DropAction::copy},
        {{false, true}, true, copyOnly, std::nullopt},  // a move asked for and not offered
        {{true, true}, false, copyOnly, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dropActionOf(c.mods, c.sameFileSystem, c.offer), c.action)
            << "control " << c.mods.control << " shift " << c.mods.shift << " same "
            << c.sameFileSystem;
}

}  // namespace
}  // namespace nivora
