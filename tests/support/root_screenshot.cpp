/*
 * Copies the root window of the default X display into RGBA bytes, row by row from the top.
 * Failing to open the display or to get the image gives an empty result.
 */
#include "support/root_screenshot.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace nivora::test {

std::optional<DrawablePixels> rootScreenshot() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return std::nullopt;
    Window root = DefaultRootWindow(display);
    XWindowAttributes attributes{};
    XGetWindowAttributes(display, root, &attributes);
    XImage* image =
        XGetImage(display, root, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    std::optional<DrawablePixels> shot;
    if (image) {
        shot.emplace(DrawablePixels{attributes.width, attributes.height, {}});
        shot->rgba.reserve(std::size_t(attributes.width) * attributes.height * 4);
        for (int y = 0; y < attributes.height; ++y) {
            for (int x = 0; x < attributes.width; ++x) {
                // The pixel is read as 0xRRGGBB, so 0x336699 becomes 51, 102, 153, with alpha set
                // to 255.
                const unsigned long p = XGetPixel(image, x, y);
                shot->rgba.insert(shot->rgba.end(), {std::uint8_t(p >> 16), std::uint8_t(p >> 8),
                                                     std::uint8_t(p), 255});
            }
        }
        // Frees the pixel data along with the image, so it must come after the last XGetPixel.
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return shot;
}

}  // namespace nivora::test
