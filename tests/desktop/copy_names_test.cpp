/*
 * Checks how a copy gets its name: splitName parts the stem from the extension, and freeCopyName
 * puts a copy mark between them, counting up until the caller's predicate says the name is not
 * taken. The mark comes from the session's language, and the stem is shortened when the result
 * would be too long.
 */
#include "desktop/copy_names.hpp"

#include <gtest/gtest.h>

#include <set>

#include "support/session_language.hpp"

namespace nivora {
namespace {

TEST(CopyNames, SplitsWhereARenameSelectionEnds) {
    // A leading dot starts no extension, so .tar.gz has the stem .tar and only .gz after it. A
    // tail with a space in it or a very long one belongs to the stem, and a folder's name is not
    // split at all.
    struct Case {
        const char* name;
        bool folder;
        const char* stem;
        const char* extension;
    } cases[] = {
        {"report.pdf", false, "report", ".pdf"},
        {"photos.tar.gz", false, "photos", ".tar.gz"},
        {"a.b.c.txt", false, "a.b.c", ".txt"},
        {".profile", false, ".profile", ""},
        {".hidden.txt", false, ".hidden", ".txt"},
        {"README", false, "README", ""},
        {"ends in dot.", false, "ends in dot.", ""},
        {"Dr. Who notes", false, "Dr. Who notes", ""},
        {"v1.2", true, "v1.2", ""},
        {"name.averyveryverylongtail", false, "name.averyveryverylongtail", ""},
        {".tar.gz", false, ".tar", ".gz"},
    };
    for (const Case& c : cases) {
        const NameParts parts = splitName(c.name, c.folder);
        EXPECT_EQ(parts.stem, c.stem) << c.name;
        EXPECT_EQ(parts.extension, c.extension) << c.name;
    }
}

TEST(CopyNames, TakenNamesGetTheFirstFreeCopyName) {
    // With a.txt, a (copy).txt and a (copy 2).txt taken, the answer is a (copy 3).txt. Counting
    // starts at 2, so (copy 1) is not read as a mark and gets one of its own. An empty set still
    // gives a new name, because the given name itself is not offered.
    struct Case {
        const char* name;
        bool folder;
        std::set<std::string> taken;
        const char* free;
    } cases[] = {
        {"a.txt", false, {"a.txt"}, "a (copy).txt"},
        {"a.txt", false, {"a.txt", "a (copy).txt"}, "a (copy 2).txt"},
        {"a.txt", false, {"a.txt", "a (copy).txt", "a (copy 2).txt"}, "a (copy 3).txt"},
        {"a (copy).txt", false, {"a (copy).txt"}, "a (copy 2).txt"},
        {"a (copy 7).txt", false, {"a (copy 7).txt"}, "a (copy 8).txt"},
        {"a (copy 1).txt", false, {"a (copy 1).txt"}, "a (copy 1) (copy).txt"},
        {"a (copy x).txt", false, {}, "a (copy x) (copy).txt"},
        {"photos.tar.gz", false, {}, "photos (copy).tar.gz"},
        {"v1.2", true, {}, "v1.2 (copy)"},
        {".profile", false, {}, ".profile (copy)"},
        {"(copy)", false, {}, "(copy) (copy)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(freeCopyName(c.name, c.folder,
                               [&](const std::string& name) { return c.taken.contains(name); }),
                  c.free)
            << c.name;
    }
}

// A copy is named in the user's language, and a copy's copy counts on in it.
TEST(CopyNames, InTheUsersLanguage) {
    // Only the mark of the current language is counted on: in French, a (copy 2).txt is an
    // ordinary name and gets (copie) added.
    const struct {
        const char* language;
        const char* name;
        bool folder;
        std::set<std::string> taken;
        const char* free;
    } cases[] = {
        {"de", "a.txt", false, {"a.txt"}, "a (Kopie).txt"},
        {"de", "a (Kopie).txt", false, {"a (Kopie).txt"}, "a (Kopie 2).txt"},
        {"de", "a (Kopie 7).txt", false, {}, "a (Kopie 8).txt"},
        {"fr", "a (copie 2).txt", false, {}, "a (copie 3).txt"},
        {"fr", "a (copy 2).txt", false, {}, "a (copy 2) (copie).txt"},
        {"es", "v1.2", true, {"v1.2 (copia)"}, "v1.2 (copia 2)"},
    };
    for (const auto& c : cases) {
        test::SessionLanguage session(c.language);
        EXPECT_EQ(freeCopyName(c.name, c.folder,
                               [&](const std::string& name) { return c.taken.contains(name); }),
                  c.free)
            << c.language << " " << c.name;
    }
}

// A copy of a name at the limit still fits, cut on a character boundary with its extension kept.
TEST(CopyNames, CopiesOfLongNamesStayWithinTheByteLimit) {
    // No name is taken here, so length alone decides the results.
    const auto none = [](const std::string&) { return false; };
    const std::string ascii = std::string(251, 'n') + ".txt";
    // The name is 255 bytes and the mark adds 7, so 7 letters go: 244 + 7 + 4 is 255 again.
    const std::string copy = freeCopyName(ascii, false, none);
    EXPECT_EQ(copy, std::string(244, 'n') + " (copy).txt");

    // The loop stops at 125 characters, 250 bytes. With 11 bytes of mark and extension the stem
    // has to be cut, and half a character left at the cut would fail the ending checked below.
    std::string wide;
    while (wide.size() + 2 <= 250) wide += "\u00e9";  // two bytes each
    const std::string wideCopy = freeCopyName(wide + ".txt", false, none);
    EXPECT_LE(wideCopy.size(), nameBytesLimit);
    EXPECT_TRUE(wideCopy.ends_with("\u00e9 (copy).txt")) << wideCopy;
}

}  // namespace
}  // namespace nivora
