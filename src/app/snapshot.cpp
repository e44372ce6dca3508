#include "app/snapshot.hpp"

#include <cairo.h>

#include <cmath>

#include "app/atomic_file.hpp"
#include "app/number_text.hpp"
#include "app/scene_catalogue.hpp"
#include "render/globe_metal.hpp"
#include "render/settings_read.hpp"
#include "render/shaders/globe_shaders.hpp"

namespace nivora {
namespace fs = std::filesystem;

namespace {

// The device as the renderer sees it, except that frames are committed without drawing until
// the picture is due: the simulated seconds before it cost no rendering.
class DrawWhenDue : public Gpu {
public:
    explicit DrawWhenDue(Gpu& gpu) : gpu_(gpu) {}
    void drawFromNowOn() { drawing_ = true; }

    std::optional<GpuInfo> info() const override { return gpu_.info(); }
    void setDrawableSize(DrawableSize size) override { gpu_.setDrawableSize(size); }
    std::optional<std::string> compile(std::string_view source) override {
        return gpu_.compile(source);
    }
    Made<PipelineId> makePipeline(const PipelineDesc& desc) override {
        return gpu_.makePipeline(desc);
    }
    Made<BufferId> makeBuffer(std::size_t bytes) override { return gpu_.makeBuffer(bytes); }
    Made<TextureId> makeTexture(const TextureDesc& desc, const std::uint8_t* bytes) override {
        return gpu_.makeTexture(desc, bytes);
    }
    void release(PipelineId id) override { gpu_.release(id); }
    void release(BufferId id) override { gpu_.release(id); }
    void release(TextureId id) override { gpu_.release(id); }
    std::optional<DrawableSize> beginFrame() override { return gpu_.beginFrame(); }
    void submit(const FramePlan& plan, std::function<void(const FrameStatus&)> done) override {
        if (drawing_) return gpu_.submit(plan, std::move(done));
        FramePlan empty = plan;
        empty.present = false;
        gpu_.submit(empty, std::move(done));
    }

private:
    Gpu& gpu_;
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
    auto whole = [](std::optional<double> n) {
        return n && *n >= 1 && *n <= 16384 && std::floor(*n) == *n;
    };
    if (!whole(w) || !whole(h)) return std::nullopt;
    return std::pair{static_cast<int>(*w), static_cast<int>(*h)};
}

// The reason when a picture the renderer cannot do without is missing.
std::optional<std::string> missingPicture(const fs::path& root, const Dict& settings) {
    const std::string* scene = textSetting(settings, "scene");
    for (const std::string& relative :
         {std::string("/assets/winterland/fx/particles.webp"),
          scenePicture(scene ? *scene : "christmas")}) {
        const fs::path file = root.string() + relative;
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) return "missing picture " + file.string();
    }
    return std::nullopt;
}

}  // namespace

std::variant<SnapshotRequest, std::string> parseSnapshotRequest(const Options& options) {
    SnapshotRequest request;
    auto file = options.value("--snapshot");
    if (!file || file->empty() || file->starts_with("--"))
        return std::string("--snapshot needs a file name");
    request.file = *file;
    if (auto text = options.value("--size")) {
        auto size = parseSize(*text);
        if (!size) return "--size must be WxH, each from 1 to 16384, not \"" + *text + "\"";
        std::tie(request.width, request.height) = *size;
    }
    if (options.has("--scale")) {
        auto scale = numberOption(options, "--scale");
        if (!scale || !(*scale > 0) || *scale > 8) return std::string("--scale must be above 0, up to 8");
        request.scale = *scale;
    }
    if (options.has("--seconds")) {
        auto seconds = numberOption(options, "--seconds");
        if (!seconds || !(*seconds >= 0) || *seconds > 3600)
            return std::string("--seconds must be from 0 to 3600");
        request.seconds = *seconds;
    }
    return request;
}

std::optional<std::string> takeSnapshot(const SnapshotRequest& request,
                                        const SnapshotPlatform& platform, const Dict& settings,
                                        const fs::path& root) {
    std::error_code ec;
    const fs::path folder = fs::absolute(request.file, ec).parent_path();
    if (!fs::is_directory(folder, ec)) return "no folder " + folder.string() + " to write into";
    if (auto missing = missingPicture(root, settings)) return missing;

    DrawWhenDue gpu(platform.gpu);
    GlobeContext context{gpu, platform.main, platform.queues, root, globeShaderSource};
    const Rect frame{0, 0, double(request.width), double(request.height)};
    auto globe = GlobeMetal::make(context, Screen{frame, frame, request.scale}, settings);
    if (!globe) return std::string("the renderer could not be built; debug.log says why");

    platform.advance(request.seconds);
    gpu.drawFromNowOn();
    globe->draw();
    auto pixels = platform.reader.readDrawable();
    if (!pixels) return std::string("the frame was not drawn; debug.log says why");
    auto png = encodePng(*pixels);
    if (!png) return std::string("the picture could not be encoded");
    if (!writeFileAtomically(request.file, *png)) return "cannot write " + request.file.string();
    return std::nullopt;
}

std::optional<std::string> encodePng(const DrawablePixels& pixels) {
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixels.width, pixels.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    // Cairo keeps premultiplied ARGB in native-endian 32-bit words, as the frames are.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < pixels.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        const std::uint8_t* from = pixels.rgba.data() + std::size_t(y) * pixels.width * 4;
        for (int x = 0; x < pixels.width; ++x, from += 4)
            row[x] = std::uint32_t(from[3]) << 24 | std::uint32_t(from[0]) << 16 |
                     std::uint32_t(from[1]) << 8 | from[2];
    }
    cairo_surface_mark_dirty(surface);
    std::string png;
    auto append = [](void* closure, const unsigned char* bytes, unsigned int length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(bytes), length);
        return CAIRO_STATUS_SUCCESS;
    };
    const cairo_status_t status = cairo_surface_write_to_png_stream(surface, append, &png);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) return std::nullopt;
    return png;
}

}  // namespace nivora
