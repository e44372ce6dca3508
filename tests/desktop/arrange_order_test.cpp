/*
 * Checks the order in which desktop entries are arranged and the name comparison that settles
 * ties. One mixed set of entries runs through each order, and arranged turns the indices it gets
 * back into names, so that an expected order reads as a list.
 */
#include "desktop/arrange_order.hpp"

#include <gtest/gtest.h>

namespace nivora {
namespace {

std::vector<std::string> arranged(const std::vector<ArrangeFacts>& entries, ArrangeOrder order) {
    std::vector<std::string> names;
    for (const std::size_t index : arrangeSequence(entries, order))
        names.push_back(entries[index].name);
    return names;
}

TEST(ArrangeOrder, EachOrderPutsFoldersFirstAndBreaksTiesByName) {
    const std::vector<ArrangeFacts> entries{
        {"file 10.txt", false, 300, 10}, {"File 2.txt", false, 100, 500},
        {"zeta", true, 50, 0},           {"alpha", true, 400, 0},
        {"b.PDF", false, 300, 10},       {"a.jpg", false, 200, 2000},
        {"notes", false, 100, 0},
    };
    // Modified and size run from the largest value down: times 300, 300, 200, 100, 100 put b.PDF
    // before file 10.txt by name alone. Type puts names without an extension first.
    struct Case {
        ArrangeOrder order;
        std::vector<std::string> names;
    } cases[] = {
        {ArrangeOrder::name,
         {"alpha", "zeta", "a.jpg", "b.PDF", "File 2.txt", "file 10.txt", "notes"}},
        {ArrangeOrder::modified,
         {"alpha", "zeta", "b.PDF", "file 10.txt", "a.jpg", "File 2.txt", "notes"}},
        {ArrangeOrder::size,
         {"alpha", "zeta", "a.jpg", "File 2.txt", "b.PDF", "file 10.txt", "notes"}},
        {ArrangeOrder::type,
         {"alpha", "zeta", "notes", "a.jpg", "b.PDF", "File 2.txt", "file 10.txt"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(arranged(entries, c.order), c.names) << arrangeWord(c.order);
        EXPECT_EQ(arrangeOrderOf(arrangeWord(c.order)), c.order);
    }
    EXPECT_EQ(arrangeOrderOf("colour"), std::nullopt);
}

TEST(ArrangeOrder, NamesCompareCaseBlindWithNumbersByValue) {
    // Names that match apart from case or leading zeros still get a fixed order, while identical
    // names come before each other in neither direction, as a sort's comparison must have it.
    struct Case {
        const char* a;
        const char* b;
        bool before;
    } cases[] = {
        {"file 2", "file 10", true}, {"file 10", "file 2", false},
        {"file 02", "file 2", true}, {"Apple", "banana", true},
        {"apple", "Apple", false},   {"Apple", "apple", true},
        {"a", "ab", true},           {"ab", "a", false},
        {"x9", "x10a", true},        {"", "a", true},
        {"same", "same", false},
    };
    for (const Case& c : cases) EXPECT_EQ(nameBefore(c.a, c.b), c.before) << c.a << " / " << c.b;
}

}  // namespace
}  // namespace nivora
