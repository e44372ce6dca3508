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

TEST(DropRules, AFolderNeverGoesIntoItselfNorAFileOntoItsOwnFolder) {
    struct Case {
        const char *source, *folder;
        DropAction action;
        bool refused;
    };
    const Case cases[] = {
        {"/home/u/Desktop/Work", "/home/u/Desktop/Work", DropAction::move, true},
        {"/home/u/Desktop/Work", "/home/u/Desktop/Work/2027/", DropAction::copy, true},
        {"/home/u/Desktop/Work", "/home/u/Desktop/Work/../Work/a", DropAction::move, true},
        {"/home/u/Desktop/Work", "/home/u/Desktop/Workshop", DropAction::move, false},
        {"/home/u/Desktop/Work", "/home/u/Desktop/Work/inside", DropAction::link, false},
        {"/home/u/Desktop/a.txt", "/home/u/Desktop", DropAction::move, true},
        {"/home/u/Desktop/a.txt", "/home/u/Desktop/", DropAction::move, true},
        {"/home/u/Desktop/a.txt", "/home/u/Desktop/Work", DropAction::move, false},
        {"/home/u/Documents/a.txt", "/home/u/Desktop", DropAction::copy, false},
    };
    for (const Case& c : cases) {
        const auto why = dropRefusal(c.source, c.folder, c.action);
        EXPECT_EQ(why.has_value(), c.refused) << c.source << " into " << c.folder;
        if (why) {
            EXPECT_NE(why->find(std::filesystem::path(c.source).filename().string()),
                      std::string::npos);
        }
    }
}

}  // namespace
}  // namespace nivora
