/*
 * Turns command-line options into a checked request, then renders one globe frame offscreen and
 * writes it as a PNG. takeSnapshot checks the folder and the pictures, builds the renderer on a
 * relay that holds drawing back, advances the simulated clock, lets drawing through and hands the
 * pixels it reads back to encodePng. The picture is encoded in memory first, so a failure up to
 * that point leaves the target file untouched.
 */
#include "app/snapshot.hpp"

#include <png.h>

#include <algorithm>
#include <cmath>

#include "base/atomic_file.hpp"
#include "base/translation.hpp"
#include "platform/gpu_frame.hpp"
#include "platform/gpu_relay.hpp"
#include "render/globe_renderer.hpp"
#include "render/globe_settings.hpp"
#include "render/globe_shaders.hpp"
#include "settings/number_text.hpp"
#include "settings/scene_catalogue.hpp"

namespace nivora {
namespace fs = std::filesystem;

namespace {

// The device as the renderer sees it, except that frames are committed without drawing until
// the picture is due: the simulated seconds before it cost no rendering.
class DrawWhenDue : public GpuRelay {
  public:
    using GpuRelay::GpuRelay;
    void drawFromNowOn() { drawing_ = true; }

    // The plan is const, so a copy has its present flag cleared. The done callback is handed on in
    // both cases, so the device gets the same submissions whether or not they draw.
    void submit(const FramePlan& plan, std::function<void(const FrameStatus&)> done) override {
        if (drawing_) return inner_.submit(plan, std::move(done));
        FramePlan empty = plan;
        empty.present = false;
        inner_.submit(empty, std::move(done));
    }

  private:
    bool drawing_ = false;
};

std::optional<double> numberOption(const Options& options, const std::string& name) {
    auto text = options.value(name);
    if (!text) return std::nullopt;
    return parseNumber(*text);
}

// "WxH" with two whole numbers from 1 to 16384.
std::optional<std::pair<int, int>> parseSize(const std::string& text) {
    const auto x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    auto w = parseNumber(text.substr(0, x)), h = parseNumber(text.substr(x + 1));
    // The range is tested before the casts to int, so they cannot overflow. 10.5 is refused
    // because its floor is 10.
    auto whole = [](std::optional<double> n) {
        return n && *n >= 1 && *n <= 16384 && std::floor(*n) == *n;
    };
    if (!whole(w) || !whole(h)) return std::nullopt;
    return std::pair{static_cast<int>(*w), static_cast<int>(*h)};
}

// Fails when a picture the renderer cannot do without is missing.
Expected<> picturesPresent(const fs::path& root, const Dict& settings) {
    for (const std::string& relative : {std::string("/assets/winterland/fx/particles.webp"),
                                        scenePicture(GlobeSettings::read(settings).scene)}) {
        // Joined as strings because the relative names start with a slash: the path operator "/"
        // would take such a name as absolute and drop root.
        const fs::path file = root.string() + relative;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec))
            return fail(ErrorKind::notFound, "missing picture " + file.string());
    }
    return {};
}

}  // namespace

Expected<SnapshotRequest> parseSnapshotRequest(const Options& options) {
    SnapshotRequest request;
    auto file = options.value("--snapshot");
    // A value starting with "--" is refused as another option standing where the file name
    // belongs.
    if (!file || file->empty() || file->starts_with("--"))
        return fail(_("--snapshot needs a file name"));
    request.file = *file;
    if (auto text = options.value("--size")) {
        auto size = parseSize(*text);
        if (!size)
            return fail(printed(
                // TRANSLATORS: "--size" and "WxH" are written as they are; %s is what was given.
                _("--size must be WxH, each from 1 to 16384, not \"%s\""), text->c_str()));
        std::tie(request.width, request.height) = *size;
    }
    // has() is asked first because numberOption gives nothing both for a missing option and for
    // unreadable text. A missing one keeps the request's default, an unreadable one is an error.
    if (options.has("--scale")) {
        auto scale = numberOption(options, "--scale");
        // Written as !(x > 0) so that NaN, for which each comparison is false, is refused along
        // with zero and negative numbers. The seconds below are tested in the same way.
        if (!scale || !(*scale > 0) || *scale > 8)
            return fail(_("--scale must be above 0, up to 8"));
        request.scale = *scale;
    }
    if (options.has("--seconds")) {
        auto seconds = numberOption(options, "--seconds");
        if (!seconds || !(*seconds >= 0) || *seconds > 3600)
            return fail(_("--seconds must be from 0 to 3600"));
        request.seconds = *seconds;
    }
    return request;
}

Expected<> takeSnapshot(const SnapshotRequest& request, const SnapshotPlatform& platform,
                        const Dict& settings, const fs::path& root) {
    std::error_code ec;
    // Made absolute first because a bare "globe.png" has an empty parent path; this way its folder
    // is the current one.
    const fs::path folder = fs::absolute(request.file, ec).parent_path();
    if (!fs::is_directory(folder, ec))
        return fail(ErrorKind::notFound, "no folder " + folder.string() + " to write into");
    TRY(picturesPresent(root, settings));

    // Declared before the renderer that is built on it, and so destroyed after it.
    DrawWhenDue gpu(platform.gpu);
    GlobeContext context{gpu, platform.main, platform.queues, root, globeShaderSource};
    const Rect frame{0, 0, double(request.width), double(request.height)};
    auto globe = TRY(GlobeRenderer::make(context, Screen{frame, frame, request.scale}, settings)
                         .within("the renderer could not be built"));

    // The clock moves while the relay still holds drawing back. With these two lines swapped, the
    // frames submitted during the simulated seconds would be rendered too.
    platform.advance(request.seconds);
    gpu.drawFromNowOn();
    globe->drawAfresh();
    globe->draw();
    auto pixels = platform.reader.readDrawable();
    if (!pixels) return fail(ErrorKind::gpu, "the frame was not drawn; debug.log says why");
    const std::string png = TRY(encodePng(*pixels));
    if (!writeFileAtomically(request.file, png))
        return fail(ErrorKind::io, "cannot write " + request.file.string());
    return {};
}

Expected<std::string> encodePng(const DrawablePixels& pixels) {
    // PNG keeps straight alpha.
    std::vector<std::uint8_t> straight(pixels.rgba);
    // Divides the colour by its alpha, rounding to nearest: 64 at alpha 128 becomes (64 * 255 +
    // 64) / 128 = 128. Alpha 0 would divide by zero and alpha 255 changes nothing, so both are
    // skipped. The cap of 255 holds a colour that is larger than its alpha.
    for (std::size_t i = 0; i + 3 < straight.size(); i += 4) {
        const int a = straight[i + 3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c)
            straight[i + c] =
                static_cast<std::uint8_t>(std::min(255, (straight[i + c] * 255 + a / 2) / a));
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(pixels.width);
    image.height = static_cast<png_uint_32>(pixels.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    auto write = [&](void* into) {
        // The first 0 asks for plain 8-bit output. The second, the row stride, means rows without
        // gaps, so the buffer must hold width * height * 4 bytes.
        return png_image_write_to_memory(&image, into, &size, 0, straight.data(), 0, nullptr) != 0;
    };
    std::string png;
    if (write(nullptr)) {  // the size first, then the bytes
        png.resize(size);
        if (write(png.data())) {
            // The second write sets size again, to the bytes it really wrote, and the string is
            // cut to that.
            png.resize(size);
            return png;
        }
    }
    return fail(ErrorKind::encode,
                std::string("the picture could not be encoded: ") + image.message);
}

}  // namespace nivora
