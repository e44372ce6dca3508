#pragma once
// The device objects of one globe renderer and their lifetimes: the programs, the ring of
// instance buffers, the pictures and the picture buffers. Everything is released with it.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/expected.hpp"
#include "platform/gpu.hpp"
#include "render/globe_records.hpp"
#include "render/globe_shaders.hpp"
#include "render/icon_layout.hpp"
#include "render/picture.hpp"

namespace nivora {

struct GlobePipelines {
    PipelineId plate{}, sprite{}, spark{}, ring{}, foreground{}, front{}, glass{};
};

struct GlobeTextures {
    TextureId plate{}, snowAtlas{}, fallAtlas{}, rain{}, bokeh{}, foreground{}, mask{};
    TextureId scene{}, front{};  // the main and front picture buffers
    TextureId backdrop{};        // the scene picture fitted to the main buffer, kept between frames
    TextureId screen{};          // the glass at the reduced size, when the picture is reduced
    TextureId room{}, stand{};
    // Pixel sizes.
    Float2 plateSize{2560, 1440};
    Float2 foregroundSize{1, 1};
    Float2 standSize{1560, 590};
    DrawableSize sceneSize, frontSize, screenSize, backdropSize;
};

// A picture on the device and its pixel size.
struct LoadedTexture {
    TextureId id = TextureId::none;
    Float2 size{1, 1};
};

class GlobeResources {
  public:
    static constexpr std::size_t bufferBytes = 524288;
    static constexpr std::size_t ringSize = 3;

    GlobeResources(Gpu& gpu, std::filesystem::path root);
    ~GlobeResources();
    GlobeResources(const GlobeResources&) = delete;
    GlobeResources& operator=(const GlobeResources&) = delete;

    // Compiles the source, builds the pipelines every frame may draw and the buffer ring; the
    // log line when one of them fails.
    Expected<> build(std::string_view shaderSource);

    const GlobePipelines& pipelines() const { return pipelines_; }
    // The glass program with its modes fixed, made when first asked for; the general one (made
    // then) when that variant cannot be made.
    PipelineId glassFor(GlassModes modes);
    // The program that stretches a reduced picture over the drawable, made when first asked for.
    PipelineId upscale();
    // The program that lays the frosted patch over the glass drawn without it, in the
    // rectangles of its cover; made when first asked for.
    PipelineId frost();
    // The backdrop laid over the glass as the globe fades in; made when first asked for.
    PipelineId fade();
    // The front layer laid over the main picture from its base level only (a reduced front
    // layer has no mipmaps to read), made when first asked for.
    PipelineId frontAtBase();
    // The ring's buffers in turn.
    BufferId nextInstanceBuffer();

    const GlobeTextures& textures() const { return textures_; }
    GlobeTextures& textures() { return textures_; }

    std::filesystem::path assetPath(std::string_view relative) const;
    // Nothing (and a log line) when the file cannot be decoded or the device refuses it.
    LoadedTexture load(const std::filesystem::path& file);
    // The same for a picture decoded from file elsewhere.
    LoadedTexture make(const std::optional<RgbaPicture>& picture,
                       const std::filesystem::path& file);
    LoadedTexture make(const RgbaPicture& picture);
    // Puts next in slot, releasing what was there.
    void replace(TextureId& slot, TextureId next);
    // The frost mask behind the icons; the old one stays when the device refuses the new one.
    void setMask(const IconMask& mask);
    // The main picture buffer at the picture's size and the front one at half of it, and when the
    // picture is smaller than the drawable the buffer the glass draws into before it is stretched;
    // remade when a size changed; false (and a log line) when the device refuses one.
    bool ensureTargets(DrawableSize drawable, DrawableSize picture);

  private:
    // A pipeline made on first use; one that failed is not asked for again.
    struct OnDemand {
        PipelineId id{};
        bool asked = false;
    };
    PipelineId madeOnce(OnDemand& pipeline, const std::function<PipelineDesc()>& describePipeline);
    PipelineId anyGlass();
    bool ensureTarget(TextureId& slot, DrawableSize& size, DrawableSize wanted,
                      std::string_view name, bool mipmapped = true);

    Gpu& gpu_;
    std::filesystem::path root_;
    std::vector<PipelineId> made_;  // every pipeline, variants too
    GlobePipelines pipelines_;
    std::array<OnDemand, 8> glassVariants_{};
    OnDemand generalGlass_, upscale_, frost_, fade_, frontAtBase_;
    std::vector<BufferId> buffers_;
    std::size_t nextBuffer_ = 0;
    GlobeTextures textures_;
};

}  // namespace nivora
