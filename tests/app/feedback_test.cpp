// The version line and the feedback mail.
#include "app/feedback.hpp"

#include <gtest/gtest.h>

namespace nivora {
namespace {

// A missing build number becomes a question mark, but a missing version hides the build number as
// well.
TEST(Feedback, VersionLine) {
    EXPECT_EQ(appVersion("1.2", "7"), "1.2 (7)");
    EXPECT_EQ(appVersion("1.2", ""), "1.2 (?)");
    EXPECT_EQ(appVersion("", "7"), "test build");
}

TEST(Feedback, TheMailLeavesThreeEmptyLinesAboveTheSeparator) {
    EXPECT_EQ(feedbackMailto("help@example.org", "1.2 (7)", "Debian 12, X1"),
              "mailto:help@example.org?subject=Nivora%20feedback&body="
              "%0A%0A%0A---%0ANivora%201.2%20%287%29%2C%20Debian%2012%2C%20X1");
}

TEST(Feedback, EncodingKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(uriEncode("a-b_c.d~e"), "a-b_c.d~e");
    // Encoding works byte by byte: é is two bytes in UTF-8 and so becomes two escapes, %C3%A9,
    // while the space becomes %20 and not a plus.
    EXPECT_EQ(uriEncode("&=?/ é"), "%26%3D%3F%2F%20%C3%A9");
}

}  // namespace
}  // namespace nivora
