/*
 * Puts a table of names through checkNewName, with draft.txt as the old name and a lookup in a set
 * in place of a folder, and compares the refusal's exact words.
 */
#include "desktop/new_name.hpp"

#include <gtest/gtest.h>

#include <set>

namespace nivora {
namespace {

TEST(NewName, RefusedNamesSayWhy) {
    // Two spellings are taken, yet NOTES.txt passes: the lookup compares exactly.
    const std::set<std::string> taken{"notes.txt", "Notes.txt", "photos"};
    struct Case {
        // A std::string, since the name with a NUL is three bytes long and a C string would end
        // after the first.
        std::string name;
        const char* why;  // empty: accepted
    } cases[] = {
        {"report.txt", ""},
        {"draft.txt", ""},  // the old name: nothing to do
        {"NOTES.txt", ""},  // names differ by case on Linux file systems
        {std::string(255, 'n'), ""},
        {"", "A name can't be empty."},
        {"   ", "A name can't be empty."},
        {".", "\u201C.\u201D is not a name a file can have."},
        {"..", "\u201C..\u201D is not a name a file can have."},
        {"a/b", "A name can't contain \u201C/\u201D."},
        {std::string("a\0b", 3), "A name can't contain a NUL character."},
        {std::string(300, 'n'),
         "The name is too long: a name takes at most 255 bytes, this one has 300."},
        {"photos", "\u201Cphotos\u201D is already taken. Choose another name."},
        {"notes.txt", "\u201Cnotes.txt\u201D is already taken. Choose another name."},
    };
    for (const Case& c : cases) {
        const auto checked = checkNewName(
            c.name, "draft.txt", [&](const std::string& name) { return taken.contains(name); });
        // An accepted name counts as an empty text, so one comparison serves both outcomes.
        EXPECT_EQ(checked ? std::string() : checked.error().text, c.why) << c.name.size();
    }
}

}  // namespace
}  // namespace nivora
