/*
 * Checks that a picture decoded ahead of time is handed over a single time, and only to a caller
 * that asks for the same path.
 */
#include "render/picture_ahead.hpp"

#include <gtest/gtest.h>

#include "support/temp_dir.hpp"
#include "support/test_pictures.hpp"

namespace nivora::test {
namespace {

TEST(PictureAhead, HandsItsDecodingOnceAndOnlyForItsFile) {
    TempDir dir;
    writeWebP(dir.path() / "scene.webp", 3, 2, {10, 20, 30});
    PictureAhead ahead(dir.path() / "scene.webp");
    // Asking for another file must not use up the decoding, which the next call still has to find.
    EXPECT_FALSE(ahead.take(dir.path() / "other.webp"));
    auto decoding = ahead.take(dir.path() / "scene.webp");
    ASSERT_TRUE(decoding);
    const auto picture = decoding->get();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 3);
    EXPECT_EQ(picture->height, 2);
    EXPECT_EQ(picture->rgba[0], 10);
    EXPECT_FALSE(ahead.take(dir.path() / "scene.webp")) << "taken already";
}

}  // namespace
}  // namespace nivora::test
