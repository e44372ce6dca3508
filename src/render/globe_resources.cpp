/*
 * Makes, hands out and releases the device objects of one globe renderer. build has to succeed
 * first: it compiles the source, makes the pipelines in the recipe table and fills the buffer
 * ring. The other pipelines are made on first request through madeOnce. load and make return a new
 * texture to the caller, while setMask and ensureTargets put theirs into textures_ through
 * replace. The destructor releases what textures_, buffers_ and made_ hold.
 */
#include "render/globe_resources.hpp"

#include "base/log.hpp"

namespace nivora {
namespace {

const Log log{"render"};

// slot is a pointer to member, so build can store each new id in its own field of pipelines_
// without a switch. Both names have to match functions in the shader source.
struct PipelineRecipe {
    PipelineId GlobePipelines::*slot;
    const char* vertex;
    const char* fragment;
    Blend blend;
};

// In the order they are built.
constexpr PipelineRecipe recipes[] = {
    {&GlobePipelines::plate, "full_vs", "plate_fs", Blend::none},
    {&GlobePipelines::sprite, "sprite_vs", "sprite_fs", Blend::over},
    {&GlobePipelines::spark, "sprite_vs", "spark_fs", Blend::add},
    {&GlobePipelines::ring, "sprite_vs", "ring_fs", Blend::over},
    {&GlobePipelines::foreground, "sprite_vs", "fg_fs", Blend::over},
    {&GlobePipelines::front, "full_vs", "nearcomp_fs", Blend::over},
};

// The glass with every mode open to the frame; only drawn when a variant cannot be made.
constexpr PipelineRecipe generalGlass = {&GlobePipelines::glass, "full_vs", "glass_fs",
                                         Blend::none};

PipelineDesc describe(const PipelineRecipe& recipe) {
    return globePipeline(recipe.vertex, recipe.fragment, recipe.blend);
}

std::string sizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// "scenes/christmas.webp" for ".../assets/winterland/scenes/christmas.webp".
std::string lastTwo(const std::filesystem::path& file) {
    return (file.parent_path().filename() / file.filename()).string();
}

}  // namespace

GlobeResources::GlobeResources(Gpu& gpu, std::filesystem::path root)
    : gpu_(gpu), root_(std::move(root)) {}

GlobeResources::~GlobeResources() {
    const GlobeTextures& t = textures_;
    // A texture field added to GlobeTextures has to be added to this list too, or its texture
    // outlives the renderer.
    for (TextureId id : {t.plate, t.snowAtlas, t.fallAtlas, t.rain, t.bokeh, t.foreground, t.mask,
                         t.scene, t.front, t.backdrop, t.screen, t.room, t.stand}) {
        if (id != TextureId::none) gpu_.release(id);
    }
    for (BufferId id : buffers_) gpu_.release(id);
    // made_ holds each pipeline once, while pipelines_ and the OnDemand records carry copies of
    // the same ids; releasing from those as well would release twice.
    for (PipelineId id : made_) gpu_.release(id);
}

// A failure returns at once; what was made before it is already in made_ or buffers_, so the
// destructor still releases it.
Expected<> GlobeResources::build(std::string_view shaderSource) {
    TRY(gpu_.compile(shaderSource).within("shader compile failed"));
    for (const PipelineRecipe& recipe : recipes) {
        const PipelineId made = TRY(gpu_.makePipeline(describe(recipe))
                                        .within(std::string("pipeline ") + recipe.vertex + "/" +
                                                recipe.fragment + " failed"));
        made_.push_back(made);
        pipelines_.*recipe.slot = made;
    }
    for (std::size_t i = 0; i < ringSize; ++i)
        buffers_.push_back(TRY(gpu_.makeBuffer(bufferBytes).within("could not make buffers")));
    return {};
}

// modes.index() has to stay below 8, the length of glassVariants_: three modes, each on or off,
// make 2 x 2 x 2 = 8 variants.
PipelineId GlobeResources::glassFor(GlassModes modes) {
    // One that cannot be made leaves the general program to draw, without asking again.
    const PipelineId variant = madeOnce(glassVariants_[modes.index()], [&] {
        PipelineDesc desc = describe(generalGlass);
        desc.defines = glassModeDefines(modes);
        // Without the frosted patch the main picture is only read at its base level, which a
        // sampler without mipmaps gives the same and a software rasteriser finds a third faster.
        if (!modes.frost) desc.samplers[0].mipmaps = false;
        return desc;
    });
    return variant != PipelineId::none ? variant : anyGlass();
}

// Made only when a variant failed: compiling it costs a software rasteriser's start a fifth of
// its programs' time, for a program that would otherwise never draw.
PipelineId GlobeResources::anyGlass() {
    // Nothing else sets pipelines_.glass, so it stays empty until a variant has failed.
    pipelines_.glass = madeOnce(generalGlass_, [] { return describe(generalGlass); });
    return pipelines_.glass;
}

PipelineId GlobeResources::upscale() {
    return madeOnce(upscale_, [] { return globePipeline("full_vs", "upscale_fs", Blend::none); });
}

PipelineId GlobeResources::frost() {
    return madeOnce(frost_, [] { return globePipeline("patch_vs", "frost_fs", Blend::over); });
}

PipelineId GlobeResources::fade() {
    return madeOnce(fade_, [] { return globePipeline("full_vs", "fade_fs", Blend::over); });
}

// The front layer read at its base level only.
PipelineId GlobeResources::frontAtBase() {
    // nearcomp_fs still passes nearU.lod, but a sampler without mipmaps reads the base level
    // whatever that says.
    return madeOnce(frontAtBase_, [] {
        PipelineDesc desc = globePipeline("full_vs", "nearcomp_fs", Blend::over);
        desc.samplers[0].mipmaps = false;
        return desc;
    });
}

// Described only when first asked for: the frames ask on every draw.
PipelineId GlobeResources::madeOnce(OnDemand& pipeline,
                                    const std::function<PipelineDesc()>& describePipeline) {
    if (!pipeline.asked) {
        // Set before the attempt and kept after a failure, so a program that cannot be made costs
        // one try and one log line, not one per frame.
        pipeline.asked = true;
        const PipelineDesc desc = describePipeline();
        if (auto made = gpu_.makePipeline(desc)) {
            made_.push_back(*made);
            pipeline.id = *made;
        } else {
            log.warning("pipeline " + desc.vertex + "/" + desc.fragment +
                        " failed: " + made.error().text);
        }
    }
    return pipeline.id;
}

// Needs the full ring from build. With ringSize 3 the calls give buffers 0, 1, 2, 0, so one
// buffer's contents are left alone for the next two calls.
BufferId GlobeResources::nextInstanceBuffer() {
    const BufferId id = buffers_[nextBuffer_];
    nextBuffer_ = (nextBuffer_ + 1) % ringSize;
    return id;
}

std::filesystem::path GlobeResources::assetPath(std::string_view relative) const {
    // The strings are joined as they are, so relative brings its own separator: "assets" and
    // "/scenes/a.webp" give "assets/scenes/a.webp". The path operator / would let such a rooted
    // relative path replace the root.
    return root_.string() + std::string(relative);
}

LoadedTexture GlobeResources::load(const std::filesystem::path& file) {
    return make(readPicture(file), file);
}

LoadedTexture GlobeResources::make(const std::optional<RgbaPicture>& picture,
                                   const std::filesystem::path& file) {
    if (!picture) {
        log.warning("texture: cannot decode " + lastTwo(file));
        // The defaults are the id none and a size of 1 by 1, so a caller may divide by the size
        // even after a failure.
        return {};
    }
    return make(*picture);
}

// The texture belongs to the caller until it is put in a slot of textures_; only then does the
// destructor release it.
LoadedTexture GlobeResources::make(const RgbaPicture& picture) {
    TextureDesc desc{PixelFormat::rgba8, picture.width, picture.height, false, false};
    auto made = gpu_.makeTexture(desc, picture.rgba.data());
    if (!made) {
        log.warning("texture: GPU refused " + sizeText(picture.width, picture.height));
        return {};
    }
    return {*made, {float(picture.width), float(picture.height)}};
}

void GlobeResources::replace(TextureId& slot, TextureId next) {
    // When next is already in slot it must not be released, or slot would name a dead texture.
    // Passing none just empties the slot.
    if (slot != TextureId::none && slot != next) gpu_.release(slot);
    slot = next;
}

void GlobeResources::setMask(const IconMask& mask) {
    TextureDesc desc{PixelFormat::r8, mask.width, mask.height, false, false};
    auto made = gpu_.makeTexture(desc, mask.bytes.data());
    if (!made) {
        log.warning("texture: GPU refused " + sizeText(mask.width, mask.height), "mask");
        return;
    }
    replace(textures_.mask, *made);
}

bool GlobeResources::ensureTargets(DrawableSize drawable, DrawableSize picture) {
    const int width = picture.width, height = picture.height;
    // Half of each side, rounded down and at least 2: 1281 by 3 gives 640 by 2.
    const DrawableSize half{width < 4 ? 2 : width / 2, height < 4 ? 2 : height / 2};
    // The results are kept apart and joined at the end, so a refused buffer does not stop the
    // others from being tried.
    const bool scene = ensureTarget(textures_.scene, textures_.sceneSize, picture, "main");
    const bool front = ensureTarget(textures_.front, textures_.frontSize, half, "front");
    const bool backdrop =
        ensureTarget(textures_.backdrop, textures_.backdropSize, picture, "backdrop", false);
    if (picture == drawable) {
        replace(textures_.screen, TextureId::none);
        textures_.screenSize = {};
        return scene && front && backdrop;
    }
    const bool screen =
        ensureTarget(textures_.screen, textures_.screenSize, picture, "reduced screen", false);
    return scene && front && backdrop && screen;
}

bool GlobeResources::ensureTarget(TextureId& slot, DrawableSize& size, DrawableSize wanted,
                                  std::string_view name, bool mipmapped) {
    if (slot != TextureId::none && size == wanted) return true;
    // Unlike in setMask, the old texture goes before the new one is requested. A refusal leaves
    // the slot empty and size unchanged, which is why the test above checks the slot too: the next
    // call then tries again.
    replace(slot, TextureId::none);
    TextureDesc desc{PixelFormat::bgra8, wanted.width, wanted.height, mipmapped, true};
    auto made = gpu_.makeTexture(desc, nullptr);
    if (!made) {
        log.warning("draw: GPU refused the " + std::string(name) + " picture buffer " +
                        sizeText(wanted.width, wanted.height),
                    "target");
        return false;
    }
    slot = *made;
    size = wanted;
    return true;
}

}  // namespace nivora
