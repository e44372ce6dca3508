// The shelf editor's picture drawn with Cairo onto a clear surface, read back pixel by pixel.
#include "platform/linux/shelf_painter.hpp"

#include <gtest/gtest.h>

#include "base/cairo_picture.hpp"

namespace nivora {
namespace {

struct Pixel {
    int r, g, b, a;  // premultiplied, as Cairo keeps them
};

class ShelfPainterTest : public ::testing::Test {
  protected:
    // Each call starts on a new clear surface, so a second picture never mixes with the first;
    // at() reads the latest one.
    void paint(const EditPicture& picture) {
        surface = makeSurface(600, 400);
        Context cr(cairo_create(surface.get()));
        paintShelfEditor(cr.get(), picture, 600, 400);
        // Cairo may hold back drawing until flushed, and at() reads the memory directly.
        cairo_surface_flush(surface.get());
    }
    Pixel at(int x, int y) const {
        const unsigned char* data = cairo_image_surface_get_data(surface.get());
        // Rows are stride bytes apart, which may be more than 4 for each pixel. The bytes lie as
        // blue, green, red, alpha on a little-endian machine.
        const unsigned char* p = data + y * cairo_image_surface_get_stride(surface.get()) + x * 4;
        return {p[2], p[1], p[0], p[3]};
    }
    Surface surface;
};

// Covers x from 100 to 400 and y from 120 to 320; the points sampled below follow from that.
const DrawnShelf kShelf{{100, 120, 300, 200}, "Books", false};

TEST_F(ShelfPainterTest, AVeilShelvesWithTheirDotsAndTheBanner) {
    paint({{kShelf}, "Editing shelves"});
    const Pixel veil = at(550, 380);
    EXPECT_NEAR(veil.a, 0.14 * 255, 2);
    EXPECT_EQ(veil.r, 0);
    const Pixel body = at(150, 250);
    // The body at 0.42 lies over the veil, which shows through the remaining 0.58: 0.42 + 0.14 *
    // 0.58 = 0.501, an alpha near 128. The veil is black, so red comes from the body alone: 0.55 *
    // 0.42 * 255, about 59.
    EXPECT_NEAR(body.a, (0.42 + 0.14 * 0.58) * 255, 3);
    EXPECT_NEAR(body.r, 0.55 * 0.42 * 255, 3);
    EXPECT_GT(body.r, body.b);
    const Pixel dot = at(389, 309);
    EXPECT_EQ(dot.a, 255);
    EXPECT_EQ(dot.r, 255);
    EXPECT_NEAR(dot.g, 0.85 * 255, 2);
    const Pixel corner = at(399, 319);
    EXPECT_LT(corner.a, 200) << "the dot stays 4 points inside the corner";
    const Pixel banner = at(300, 36);
    EXPECT_NEAR(banner.a, (0.65 + 0.14 * 0.35) * 255, 3);
    EXPECT_EQ(banner.r, 0);
}

TEST_F(ShelfPainterTest, TheSelectedShelfHasABrighterOutline) {
    paint({{kShelf}, ""});
    // On the left edge at half height, away from the name and the dot.
    const Pixel plain = at(100, 220);
    DrawnShelf selected = kShelf;
    selected.selected = true;
    paint({{selected}, ""});
    const Pixel bright = at(100, 220);
    EXPECT_GT(bright.a, plain.a);
    EXPECT_EQ(bright.a, 255);
}

TEST_F(ShelfPainterTest, HugeShelvesAndLongNamesStayInsideTheWindow) {
    const std::string longName(500, 'W');
    // The first shelf runs from -1e6 to 1e6 both ways and so covers the whole window; it must
    // still be painted like an ordinary one.
    paint(
        {{{{-1e6, -1e6, 2e6, 2e6}, longName, true}, {{10, 300, 120, 80}, "a\n\"b\"", false}}, ""});
    const Pixel inside = at(300, 200);
    EXPECT_NEAR(inside.a, (0.42 + 0.14 * 0.58) * 255, 3) << "the huge shelf's body";
}

// A banner longer than the window, as a translation may be, wraps at its words on a plate that
// stays inside the window.
TEST_F(ShelfPainterTest, ALongBannerWrapsInsideTheWindow) {
    std::string banner;
    // 390 characters in all, too long for one line of a window 600 wide.
    for (int i = 0; i < 30; ++i) banner += "drag the dot ";
    paint({{}, banner});
    const double veil = 0.14 * 255, plate = (0.65 + 0.14 * 0.35) * 255;
    // Close to both side edges only the veil may show, an alpha near 36 against about 178 on the
    // plate.
    for (const int x : {4, 595}) EXPECT_NEAR(at(x, 40).a, veil, 2) << "x " << x;
    EXPECT_NEAR(at(300, 40).a, plate, 3);
    EXPECT_NEAR(at(300, 75).a, plate, 3) << "a second line under the first";
}

}  // namespace
}  // namespace nivora
