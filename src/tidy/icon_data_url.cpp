/*
 * Draws a file's icon into a square surface and returns it as PNG text. A picture file is tried as
 * a thumbnail first; when its name is no picture's or the thumbnail fails, the file manager's icon
 * fills the square instead. Failing to make the surface or to find an icon ends in an error, not
 * in an empty image.
 */
#include "tidy/icon_data_url.hpp"

#include <algorithm>
#include <array>
#include <cctype>

#include "base/base64.hpp"
#include "base/cairo_picture.hpp"
#include "tidy/name_parts.hpp"

namespace nivora {
namespace {

constexpr int kSmallestSide = 32;
constexpr double kMatPixels = 4;
constexpr std::array kPictureExtensions = {"png", "jpg", "jpeg", "heic",
                                           "gif", "tif", "tiff", "bmp"};

bool isPictureName(const std::string& name) {
    // The list is in lower case, so "photo.JPG" matches once lowered. A file named just ".png" has
    // no extension for splitName and is no picture.
    std::string ext = splitName(name).ext;
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return std::find(kPictureExtensions.begin(), kPictureExtensions.end(), ext) !=
           kPictureExtensions.end();
}

// Divides by the picture's width and height, so callers rule out zero first.
void drawScaled(cairo_t* cr, const Picture& picture, double x, double y, double w, double h) {
    Surface source = surfaceOf(picture);
    if (!source) return;
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / picture.width, h / picture.height);
    // Set after the move and the scaling, because cairo fixes a source to the transformation in
    // force when it is set.
    cairo_set_source_surface(cr, source.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
}

// The picture fitted to nine tenths of the square, centred, on a white mat.
bool drawThumbnail(cairo_t* cr, const Picture& thumb, int side) {
    if (thumb.width <= 0 || thumb.height <= 0) return false;
    // The smaller ratio keeps the whole picture inside: in a square of 128, a 256 by 128 thumbnail
    // scales by 0.45 to 115.2 by 57.6, placed at (6.4, 35.2).
    const double scale = std::min(0.9 * side / thumb.width, 0.9 * side / thumb.height);
    const double w = thumb.width * scale, h = thumb.height * scale;
    const double x = (side - w) / 2, y = (side - h) / 2;
    cairo_rectangle(cr, x - kMatPixels, y - kMatPixels, w + 2 * kMatPixels, h + 2 * kMatPixels);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    drawScaled(cr, thumb, x, y, w, h);
    return true;
}

}  // namespace

Expected<std::string> iconDataURL(const Workspace& workspace, const std::filesystem::path& path,
                                  double size) {
    // Clamped before the cast, which is undefined for values an int cannot hold. Size 64 gives
    // 128, size 10 gives 20 and is raised to 32, and sizes above 2048 stay at 4096.
    const int side = std::max(kSmallestSide, static_cast<int>(std::clamp(2 * size, 0.0, 4096.0)));
    Surface surface = makeSurface(side, side);
    if (!surface) return fail(ErrorKind::encode, "no picture of " + std::to_string(side) + " px");
    Context cr(cairo_create(surface.get()));

    bool drawn = false;
    if (isPictureName(path.filename().string())) {
        if (auto thumb = workspace.thumbnail(path, side))
            drawn = drawThumbnail(cr.get(), *thumb, side);
    }
    // Also reached when the thumbnail came back with no width or height: drawThumbnail then
    // returns false before painting, so the square is still blank.
    if (!drawn) {
        auto icon = workspace.fileIcon(path, side);
        if (!icon || icon->width <= 0 || icon->height <= 0)
            return fail(ErrorKind::notFound, "no icon for " + path.string());
        drawScaled(cr.get(), *icon, 0, 0, side, side);
    }
    // The context is released first, so drawing has ended before the surface is encoded.
    cr.reset();
    return "data:image/png;base64," + base64(TRY(pngBytes(surface.get())));
}

}  // namespace nivora
