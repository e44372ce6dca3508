#include "render/frame_encoder.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/log.hpp"
#include "render/frame_quality.hpp"
#include "render/glass_uniforms.hpp"
#include "render/globe_shaders.hpp"
#include "settings/number_text.hpp"

namespace nivora {
namespace {

const Log log{"render"};

// The shortest decimal of a Float, with ".0" after whole numbers.
std::string floatText(float f) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
    return numberText(*parseNumber(std::string(buf, end)));
}

std::string sizeText(DrawableSize s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

TextureId either(TextureId first, TextureId otherwise) {
    return first != TextureId::none ? first : otherwise;
}

}  // namespace

float sceneShift(const GlobeSettings& settings, const GlobeMotion& motion) {
    const float side =
        settings.manual ? std::clamp((settings.gx - 0.5f) * 2.6f, -1.3f, 1.3f) : motion.side();
    return plateShift(side, motion.zoom());
}

FrameEncoder::FrameEncoder(Gpu& gpu, GlobeResources& resources)
    : gpu_(gpu), resources_(resources) {}

void FrameEncoder::encode(const InstanceList& instances, const FrameScene& scene) {
    auto drawable = gpu_.beginFrame();
    if (!drawable) {
        log.warning("draw: no drawable or command buffer", "no-drawable");
        return;
    }
    const long n = ++attempts_;
    auto done = [n](const FrameStatus& s) {
        if (s.result == FrameResult::failed)
            log.warning("frame " + std::to_string(n) + " failed: " + s.error, "frame-failed");
        else if (n <= 3)
            log.debug("frame " + std::to_string(n) + " completed");
    };
    if (n == 1)
        log.info("first frame: drawable " + sizeText(*drawable) + ", pxScale " +
                 floatText(scene.pxScale));

    plan_.drawable = *drawable;
    plan_.passCount = 0;
    plan_.instanceBuffer = BufferId::none;
    plan_.instances = nullptr;
    plan_.instanceCount = 0;
    auto submitPlanned = [&] {
        plan_.present = plan_.passCount > 0;
        if (plan_.present) ++frameCount_;
        gpu_.submit(plan_, done);
    };

    const DrawableSize picture = scaledSize(*drawable, scene.scale);
    const bool reduced = picture != *drawable;
    // The first frame shows the backdrop before anything else is made; the next one starts
    // warming up the whole frame.
    const bool first = start_ == Start::asked && reduced;
    if (start_ == Start::asked) start_ = reduced ? Start::shown : Start::whole;
    if (start_ == Start::warming && !gpu_.warmingUp()) start_ = Start::fading;
    if (first || start_ == Start::warming) {
        backdropOnly(scene);
        return submitPlanned();
    }

    plan_.present = false;
    const bool haveTargets = resources_.ensureTargets(*drawable, picture);
    const GlobeTextures& t = resources_.textures();
    if (!haveTargets || t.plate == TextureId::none || t.snowAtlas == TextureId::none ||
        (reduced && resources_.upscale() == PipelineId::none)) {
        log.warning("draw: a picture buffer or texture is missing, nothing drawn", "missing");
        gpu_.submit(plan_, done);
        return;
    }

    planWhole(instances, scene, reduced);
    if (start_ == Start::shown) {
        start_ = startWarmingUp() ? Start::warming : Start::whole;
        if (start_ == Start::warming) {
            backdrop_ = {};  // the plan just warmed up drew it, this frame does not
            backdropOnly(scene);
        }
    }
    if (start_ == Start::fading && ++faded_ >= fadeFrames) start_ = Start::whole;
    submitPlanned();
}

void FrameEncoder::planWhole(const InstanceList& instances, const FrameScene& scene, bool reduced) {
    const auto items = instances.items();
    plan_.instanceBuffer = resources_.nextInstanceBuffer();
    plan_.instances = items.data();
    plan_.instanceCount = items.size();
    const GlassU glass = glassRecord(scene);
    // The front layer is seen blurred as its level 1 at full resolution shows it: a reduced
    // front layer is that coarse already.
    const float frontLod = std::max(0.0f, 1 + std::log2(scene.scale));
    backdropPass(scene);
    frontPass(instances, scene, frontLod > 0);
    // Only the frosted patch reads the main picture's mipmaps.
    mainPass(instances, scene, frontLod, glassModes(glass).frost);
    screenPass(instances, glass, reduced);
    if (reduced) upscalePass();
}

// The whole frame, the fade's draw included, drawn once elsewhere.
bool FrameEncoder::startWarmingUp() {
    const GlobeTextures& t = resources_.textures();
    FramePlan whole = plan_;
    for (std::size_t p = 0; p < whole.passCount; ++p) {
        if (whole.passes[p].target == t.screen && resources_.fade() != PipelineId::none)
            whole.passes[p].add(fadeDraw(1));
    }
    return gpu_.warmUp(whole);
}

// The scene picture fitted straight onto the drawable, when it changed: one program, where the
// whole frame's first draw would compile nine.
void FrameEncoder::backdropOnly(const FrameScene& scene) {
    plan_.passCount = 0;
    platePass(scene, TextureId::none, plan_.drawable, shown_);
}

FrameEncoder::FallSprite FrameEncoder::fallSprite(FallKind kind) const {
    const GlobeTextures& t = resources_.textures();
    switch (kind) {
        case FallKind::snow:
            return {t.snowAtlas, 8, 4, 1};
        case FallKind::rain:
            return {t.rain, 1, 1, 0};
        case FallKind::none:
            return {TextureId::none, 1, 1, 0};
        default:
            return {t.fallAtlas, 8, 1, 0};
    }
}

// The near flakes, the snowdrift and the lights, at half size: seen through the glass unbent.
void FrameEncoder::frontPass(const InstanceList& instances, const FrameScene& scene, bool mipmaps) {
    const GlobeTextures& t = resources_.textures();
    const GlobePipelines& p = resources_.pipelines();
    Pass& pass = plan_.addPass();
    pass.target = t.front;
    pass.load = LoadAction::clear;
    pass.mipmaps = mipmaps;
    fallDraw(pass, instances, scene, Group::big);
    if (t.foreground != TextureId::none)
        spriteDraw(pass, instances, scene, Group::fg, p.foreground, t.foreground, 1, 1, 1,
                   t.foregroundSize.y);
    if (t.bokeh != TextureId::none)
        spriteDraw(pass, instances, scene, Group::bokeh, p.sprite, t.bokeh, 1, 1, 0);
}

// The backdrop only changes with the scene, the screen, the side and the zoom: while the globe
// rests it is copied, not drawn again.
void FrameEncoder::backdropPass(const FrameScene& scene) {
    const GlobeTextures& t = resources_.textures();
    platePass(scene, t.backdrop, t.backdropSize, backdrop_);
}

// The scene picture fitted into a target of this size, unless it holds that already.
void FrameEncoder::platePass(const FrameScene& scene, TextureId target, DrawableSize size,
                             BackdropKey& held) {
    const GlobeTextures& t = resources_.textures();
    const BackdropKey key{t.plate, target,
                          PlateU{{float(size.width), float(size.height)},
                                 t.plateSize,
                                 sceneShift(scene.settings, scene.motion),
                                 0}};
    if (key == held) return;
    held = key;
    Pass& pass = plan_.addPass();
    pass.target = target;
    pass.load = LoadAction::dontCare;
    Draw plate;
    plate.pipeline = resources_.pipelines().plate;
    plate.textures = {t.plate};
    plate.uniforms = {fragmentSlot, key.record};
    pass.add(plate);
}

// The backdrop, the glints, the far flakes and the splashes, then the front layer over them.
void FrameEncoder::mainPass(const InstanceList& instances, const FrameScene& scene, float frontLod,
                            bool mipmaps) {
    const GlobeTextures& t = resources_.textures();
    const GlobePipelines& p = resources_.pipelines();
    const float width = float(t.sceneSize.width), height = float(t.sceneSize.height);
    Pass& pass = plan_.addPass();
    pass.target = t.scene;
    pass.source = t.backdrop;
    pass.mipmaps = mipmaps;
    spriteDraw(pass, instances, scene, Group::spark, p.spark, TextureId::none, 1, 1, 0);
    fallDraw(pass, instances, scene, Group::midBurst);
    spriteDraw(pass, instances, scene, Group::ring, p.ring, TextureId::none, 1, 1, 0);
    fallDraw(pass, instances, scene, Group::small);

    Draw front;
    // Read at its base level, the same pixels come faster from a sampler without mipmaps.
    const PipelineId atBase = frontLod > 0 ? PipelineId::none : resources_.frontAtBase();
    front.pipeline = atBase != PipelineId::none ? atBase : p.front;
    front.textures = {t.front};
    front.uniforms = {fragmentSlot, NearU{{width, height}, frontLod, 0}};
    pass.add(front);
}

// The glass sphere, its stand and the room around it, onto the drawable (or, reduced, into the
// buffer that is stretched onto it). Reduced, the frosted patch of a globe that fills the screen
// is drawn on its own over the few rectangles it covers: every pixel of the glass would
// otherwise pay for its four samples, which a software rasteriser runs even where it is clear.
void FrameEncoder::screenPass(const InstanceList& instances, const GlassU& record, bool reduced) {
    const GlobeTextures& t = resources_.textures();
    Pass& pass = plan_.addPass();
    pass.target = t.screen;
    pass.load = LoadAction::dontCare;
    GlassModes modes = glassModes(record);
    const GroupSpan cover = instances.span(Group::patch);
    const bool patch =
        reduced && modes.frost && !modes.zoom && resources_.frost() != PipelineId::none;
    if (patch) modes.frost = false;
    Draw glass;
    glass.pipeline = resources_.glassFor(modes);
    glass.textures = {t.scene, t.mask, either(t.room, t.plate), either(t.stand, t.plate)};
    glass.uniforms = {fragmentSlot, record};
    pass.add(glass);
    if (patch && cover.count > 0) {
        Draw frost = glass;
        frost.pipeline = resources_.frost();
        frost.textures = {t.scene, t.mask};
        frost.vertexCount = 6;
        frost.instanceStart = cover.start;
        frost.instanceCount = cover.count;
        pass.add(frost);
    }
    if (start_ == Start::fading && resources_.fade() != PipelineId::none)
        pass.add(fadeDraw(1 - float(faded_ + 1) / (fadeFrames + 1)));
}

// The backdrop over what the screen's buffer holds, weighed.
Draw FrameEncoder::fadeDraw(float weight) const {
    const GlobeTextures& t = resources_.textures();
    Draw fade;
    fade.pipeline = resources_.fade();
    fade.textures = {t.backdrop};
    fade.uniforms = {fragmentSlot,
                     NearU{{float(t.screenSize.width), float(t.screenSize.height)}, 0, weight}};
    return fade;
}

void FrameEncoder::upscalePass() {
    const GlobeTextures& t = resources_.textures();
    Pass& pass = plan_.addPass();
    pass.target = TextureId::none;
    pass.load = LoadAction::dontCare;
    Draw stretch;
    stretch.pipeline = resources_.upscale();
    stretch.textures = {t.screen};
    stretch.uniforms = {fragmentSlot,
                        NearU{{float(plan_.drawable.width), float(plan_.drawable.height)}}};
    pass.add(stretch);
}

void FrameEncoder::spriteDraw(Pass& pass, const InstanceList& instances, const FrameScene& scene,
                              Group group, PipelineId pipeline, TextureId texture, float cols,
                              float rows, float straight, float height) const {
    const GroupSpan span = instances.span(group);
    if (span.count < 1) return;
    Draw d;
    d.pipeline = pipeline;
    d.uniforms = {drawSlot,
                  DrawU{{scene.field.W, scene.field.H}, cols, rows, straight, height, 0, 0}};
    d.textures = {texture};
    d.vertexCount = 6;
    d.instanceStart = span.start;
    d.instanceCount = span.count;
    pass.add(d);
}

void FrameEncoder::fallDraw(Pass& pass, const InstanceList& instances, const FrameScene& scene,
                            Group group) const {
    const FallSprite fall = fallSprite(scene.fall);
    if (fall.texture == TextureId::none) return;
    spriteDraw(pass, instances, scene, group, resources_.pipelines().sprite, fall.texture,
               fall.cols, fall.rows, fall.straight);
}

GlassU FrameEncoder::glassRecord(const FrameScene& scene) const {
    const GlobeTextures& t = resources_.textures();
    const GlobeSettings& s = scene.settings;
    GlassInputs in;
    in.dw = static_cast<float>(t.sceneSize.width);
    in.dh = static_cast<float>(t.sceneSize.height);
    in.W = scene.field.W;
    in.H = scene.field.H;
    in.zoomCur = scene.motion.zoom();
    in.pos = scene.motion.side();
    in.manual = s.manual;
    in.gx = s.gx;
    in.gy = s.gy;
    if (t.stand != TextureId::none) in.standSize = t.standSize;
    in.warp = s.warp;
    in.rim = s.rim;
    in.chroma = s.chroma;
    in.refl = s.refl;
    in.magnify = s.magnify;
    in.time = scene.motion.time();
    in.fog = s.fog;
    in.frost = s.frost;
    in.haveIcons = scene.haveIcons && t.mask != TextureId::none;
    in.fx = s.fx;
    // Pixels per point of the main picture, which may be drawn smaller than the drawable.
    in.pxScale = scene.pxScale * in.dw / float(plan_.drawable.width);
    return glassUniforms(in);
}

}  // namespace nivora
