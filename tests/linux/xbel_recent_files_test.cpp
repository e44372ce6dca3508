/*
 * Checks the reader of the desktop's XBEL list of recently used files, which turns XML text into a
 * map from local path to time of last use. Two helpers build the list, so a test states just the
 * href and dates it is about. Most tests pass text straight to parseRecentlyUsed; the last two go
 * through XbelRecentFiles and the disk. An entry that cannot be used is dropped alone, while a
 * list that cannot be read gives an empty map.
 */
#include "platform/linux/xbel_recent_files.hpp"

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"

namespace nivora {
namespace {

using std::chrono::sys_days;
using namespace std::chrono;
using namespace std::chrono_literals;

// Gives a UTC time point, which the tests compare for equality with the parsed dates.
system_clock::time_point at(int y, unsigned m, unsigned d, int h, int min, int s) {
    return sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(min) + seconds(s);
}

// The dates are pasted in as attributes of the bookmark. The fixed "added" date and the
// application's own "modified" date of 2030 are decoys: a reader that took either would return a
// wrong time, or would keep the entry that has no date of its own.
std::string bookmark(const std::string& href, const std::string& dates) {
    return "  <bookmark href=\"" + href + "\" added=\"2020-01-01T00:00:00Z\" " + dates +
           ">\n    <info><metadata owner=\"http://freedesktop.org\">"
           "<bookmark:applications><bookmark:application name=\"Viewer\" exec=\"&apos;viewer "
           "%u&apos;\" modified=\"2030-01-01T00:00:00Z\" count=\"1\"/>"
           "</bookmark:applications></metadata></info>\n  </bookmark>\n";
}

// The root element declares the bookmark prefix used inside the entries; a namespace-aware parser
// would refuse the text without it.
std::string xbel(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<xbel version=\"1.0\" "
           "xmlns:bookmark=\"http://www.freedesktop.org/standards/desktop-bookmarks\">\n" +
           body + "</xbel>\n";
}

TEST(RecentlyUsed, TheLaterOfModifiedAndVisitedCounts) {
    RecentUse r = parseRecentlyUsed(
        xbel(bookmark("file:///home/u/Desktop/a.pdf",
                      "modified=\"2024-03-02T10:00:00.123456Z\" visited=\"2024-03-05T10:00:00Z\"") +
             bookmark("file:///home/u/Desktop/b.pdf",
                      "modified=\"2024-03-09T10:00:00Z\" visited=\"2024-03-05T10:00:00Z\"") +
             bookmark("file:///home/u/Desktop/c.pdf", "visited=\"2024-03-01T08:30:00+02:00\"")));
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r.at("/home/u/Desktop/a.pdf"), at(2024, 3, 5, 10, 0, 0));
    EXPECT_EQ(r.at("/home/u/Desktop/b.pdf"), at(2024, 3, 9, 10, 0, 0));
    // The offset is taken off to reach UTC: 08:30 at +02:00 is 06:30.
    EXPECT_EQ(r.at("/home/u/Desktop/c.pdf"), at(2024, 3, 1, 6, 30, 0));
}

TEST(RecentlyUsed, PathsAreDecoded) {
    // Two encodings lie on top of each other: percent escapes of UTF-8 bytes from the URL, and XML
    // references, named, hexadecimal and decimal. The host "localhost" counts the same as an empty
    // one.
    RecentUse r =
        parseRecentlyUsed(xbel(bookmark("file:///home/u/Desktop/say%20%22hi%22%20%26%20bye.txt",
                                        "modified=\"2024-01-01T00:00:00Z\"") +
                               bookmark("file:///home/u/Desktop/Gr%C3%B6%C3%9Fe.pdf",
                                        "modified=\"2024-01-01T00:00:00Z\"") +
                               bookmark("file://localhost/home/u/Desktop/R&amp;D.txt",
                                        "modified=\"2024-01-01T00:00:00Z\"") +
                               bookmark("file:///home/u/Desktop/&#x5317;&#20140;.txt",
                                        "modified=\"2024-01-01T00:00:00Z\"")));
    for (const char* path : {"/home/u/Desktop/say \"hi\" & bye.txt", "/home/u/Desktop/Größe.pdf",
                             "/home/u/Desktop/R&D.txt", "/home/u/Desktop/北京.txt"})
        EXPECT_EQ(r.count(path), 1u) << path;
}

TEST(RecentlyUsed, WhatIsNotALocalFileWithADateIsLeftOut) {
    // One reason for each entry: another scheme, another host, an escape cut short, a zero byte
    // that would end a C path early, no date, month 13, text that is no date, and an entry inside
    // an XML comment.
    RecentUse r = parseRecentlyUsed(
        xbel(bookmark("https://example.org/a.pdf", "modified=\"2024-01-01T00:00:00Z\"") +
             bookmark("file://otherhost/a.pdf", "modified=\"2024-01-01T00:00:00Z\"") +
             bookmark("file:///home/u/bad%2", "modified=\"2024-01-01T00:00:00Z\"") +
             bookmark("file:///home/u/nul%00byte", "modified=\"2024-01-01T00:00:00Z\"") +
             bookmark("file:///home/u/no-date", "") +
             bookmark("file:///home/u/bad-date", "modified=\"2024-13-01T00:00:00Z\"") +
             bookmark("file:///home/u/junk-date", "modified=\"yesterday\"") +
             "<!-- <bookmark href=\"file:///home/u/commented\" modified=\"2024-01-01T00:00:00Z\"> "
             "-->\n"));
    EXPECT_TRUE(r.empty());
}

TEST(RecentlyUsed, ARepeatedEntryKeepsItsLatestDate) {
    // The later date comes first, so simply letting the last entry win would fail.
    RecentUse r =
        parseRecentlyUsed(xbel(bookmark("file:///a", "modified=\"2024-01-05T00:00:00Z\"") +
                               bookmark("file:///a", "modified=\"2024-01-02T00:00:00Z\"")));
    EXPECT_EQ(r.at("/a"), at(2024, 1, 5, 0, 0, 0));
}

// Dates the system clock cannot hold would wrap around: a future one would read as long past.
TEST(RecentlyUsed, DatesBeyondTheClocksRangeAreRefused) {
    // A clock counting nanoseconds in 64 bits ends during 2262-04-11, so midnight of that day
    // still fits. In "/mixed" just the date out of range is refused, and the other one still
    // counts.
    RecentUse r =
        parseRecentlyUsed(xbel(bookmark("file:///future", "modified=\"2300-01-01T00:00:00Z\"") +
                               bookmark("file:///past", "visited=\"1600-01-01T00:00:00Z\"") +
                               bookmark("file:///mixed",
                                        "modified=\"2024-01-05T00:00:00Z\" "
                                        "visited=\"9999-12-31T23:59:59Z\"") +
                               bookmark("file:///edge", "modified=\"2262-04-11T00:00:00Z\"")));
    EXPECT_EQ(r.count("/future"), 0u);
    EXPECT_EQ(r.count("/past"), 0u);
    EXPECT_EQ(r.at("/mixed"), at(2024, 1, 5, 0, 0, 0));
    EXPECT_EQ(r.at("/edge"), at(2262, 4, 11, 0, 0, 0));
}

TEST(RecentlyUsed, AFolderInPlaceOfTheListReadsAsEmpty) {
    test::TempDir temp;
    // On Linux a folder can be opened for reading and fails only at the read itself, so a
    // successful open proves nothing.
    std::filesystem::create_directory(temp / "recently-used.xbel");
    EXPECT_TRUE(XbelRecentFiles(temp / "recently-used.xbel").read().empty());
}

TEST(RecentlyUsed, ReadsTheFileAnewEachTime) {
    test::TempDir temp;
    // Made before the file exists: a missing list is empty, not an error.
    XbelRecentFiles recent(temp / "recently-used.xbel");
    EXPECT_TRUE(recent.read().empty());
    temp.write("recently-used.xbel",
               xbel(bookmark("file:///x", "visited=\"2024-01-01T00:00:00Z\"")));
    EXPECT_EQ(recent.read().size(), 1u);
    // Broken text must give an empty result, not the entry read a moment ago.
    temp.write("recently-used.xbel", "not xml at all <<<");
    EXPECT_TRUE(recent.read().empty());
}

}  // namespace
}  // namespace nivora
