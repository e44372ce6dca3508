/*
 * Checks the text forms in which cut or copied files are put on the clipboard, and the conversion
 * between local paths and file URIs. Each form is written and read back first, then the readers
 * get spellings the writers do not produce.
 */
#include "desktop/clipboard_formats.hpp"

#include <gtest/gtest.h>

namespace nivora {
namespace {

TEST(ClipboardFormats, TheFileManagersFormsRoundTripAndStrangeOnesAreRead) {
    const ClipboardFiles cut{TransferMode::move, {"file:///a/one", "file:///b/two%20x"}};
    EXPECT_EQ(gnomeCopiedFiles(cut), "cut\nfile:///a/one\nfile:///b/two%20x");
    EXPECT_EQ(readGnomeCopiedFiles(gnomeCopiedFiles(cut)), cut);
    EXPECT_EQ(uriList(cut.uris), "file:///a/one\r\nfile:///b/two%20x\r\n");
    EXPECT_EQ(readUriList(uriList(cut.uris)), cut.uris);

    // The first line must be exactly copy or cut; move is refused although cut reads as
    // TransferMode::move. A verb with no files is an empty list, not a refusal.
    struct Case {
        const char* text;
        std::optional<ClipboardFiles> files;
    } cases[] = {
        {"copy\nfile:///x\n", ClipboardFiles{TransferMode::copy, {"file:///x"}}},
        {"copy\r\nfile:///x\r\n\r\nfile:///y",
         ClipboardFiles{TransferMode::copy, {"file:///x", "file:///y"}}},
        {"cut", ClipboardFiles{TransferMode::move, {}}},
        {"move\nfile:///x", std::nullopt},
        {"", std::nullopt},
        {"file:///x", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(readGnomeCopiedFiles(c.text), c.files) << c.text;
    // Comment lines are dropped but web addresses stay, since it is localPath that turns away what
    // is not a local file.
    EXPECT_EQ(readUriList("# a comment\r\nfile:///x\r\nhttps://e.org/y\n"),
              (std::vector<std::string>{"file:///x", "https://e.org/y"}));
}

TEST(ClipboardFormats, LocalPathsAndFileUrisTurnIntoEachOther) {
    struct Case {
        const char* path;
        const char* uri;
    } cases[] = {
        {"/home/u/Desktop/a.txt", "file:///home/u/Desktop/a.txt"},
        {"/home/u/My File (2).txt", "file:///home/u/My%20File%20%282%29.txt"},
        {"/tmp/100%#?", "file:///tmp/100%25%23%3F"},
        {"/tmp/caf\u00e9", "file:///tmp/caf%C3%A9"},
        {"/tmp/\xff\xfe", "file:///tmp/%FF%FE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileUri(c.path), c.uri);
        EXPECT_EQ(localPath(c.uri), std::filesystem::path(c.path)) << c.uri;
    }
    // An escaped slash would turn one name into two path steps, and a zero byte would end the path
    // early in system calls, so both are refused.
    struct Refused {
        const char* uri;
        std::optional<std::filesystem::path> path;
    } others[] = {
        {"FILE:///x", "/x"},
        {"file://localhost/x", "/x"},
        {"file:///x%2fy", std::nullopt},
        {"file://server/share/x", std::nullopt},
        {"https://example.org/a.pdf", std::nullopt},
        {"file:///bad%2", std::nullopt},
        {"file:///nul%00byte", std::nullopt},
        {"file:", std::nullopt},
    };
    for (const Refused& c : others) EXPECT_EQ(localPath(c.uri), c.path) << c.uri;
}

}  // namespace
}  // namespace nivora
