// One frame of the globe: time, zoom and side easing, the particles, and the frame plan.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/log.hpp"
#include "app/number_text.hpp"
#include "app/scene_catalogue.hpp"
#include "render/glass_uniforms.hpp"
#include "render/globe_metal.hpp"
#include "render/settings_read.hpp"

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

// Moves value towards target; snaps when it comes within the tolerance.
void ease(float& value, float target, float step, float tolerance) {
    value += step;
    if (std::abs(target - value) < tolerance) value = target;
}

}  // namespace

void GlobeMetal::draw() {
    const double now = main_.mediaTime();
    const float dt = static_cast<float>(std::clamp(now - last_, 0.0, 0.1));
    last_ = now;
    t_ += dt;
    const float amount = num("snow", 1.8f);

    ease(zoomCur_, zoomT_, (zoomT_ - zoomCur_) * (1 - std::exp(-4 * dt)), 0.002f);
    if (std::abs(pos_ - posT_) > 0.002f) {
        ease(pos_, posT_, std::clamp(posT_ - pos_, -1.0f, 1.0f) * std::min(1.2f * dt, 1.0f),
             0.002f);
    }

    particles_.stepGust(dt);
    const Motion motion =
        Motion::make(field_, kind_, amount, num("fallSpd", 1), dt, t_, particles_.gust);
    FrameLook look;
    auto entry = sceneTable.find(scene_);
    look.foreground =
        entry != sceneTable.end() && entry->second.foreground && fgTex_ != TextureId::none;
    look.fgSize = fgSize_;
    builder_.build(particles_, motion, look);
    encode();
}

bool GlobeMetal::ensureTarget(TextureId& texture, DrawableSize& size, DrawableSize wanted,
                              std::string_view name) {
    if (texture != TextureId::none && size == wanted) return true;
    replace(texture, TextureId::none);
    TextureDesc desc{PixelFormat::bgra8, wanted.width, wanted.height, true, true};
    auto made = gpu_.makeTexture(desc, nullptr);
    if (!made) {
        log.warning(
            "draw: GPU refused the " + std::string(name) + " picture buffer " + sizeText(wanted),
            "target");
        return false;
    }
    texture = made.id;
    size = wanted;
    return true;
}

GlobeMetal::FallSprite GlobeMetal::fallSprite() const {
    switch (kind_) {
        case FallKind::snow:
            return {snowAtlas_, 8, 4, 1};
        case FallKind::rain:
            return {rainTex_, 1, 1, 0};
        case FallKind::none:
            return {TextureId::none, 1, 1, 0};
        default:
            return {fallAtlas_, 8, 1, 0};
    }
}

void GlobeMetal::spriteDraw(Pass& pass, Group group, PipelineId pipeline, TextureId texture,
                            float cols, float rows, float straight, float p0) const {
    const GroupSpan span = builder_.instances().span(group);
    if (span.count < 1) return;
    Draw d;
    d.pipeline = pipeline;
    d.uniforms = DrawU{{field_.W, field_.H}, cols, rows, straight, p0, 0, 0};
    d.textures = {texture};
    d.vertexCount = 6;
    d.instanceStart = span.start;
    d.instanceCount = span.count;
    pass.add(d);
}

GlassU GlobeMetal::glass() const {
    GlassInputs in;
    in.dw = static_cast<float>(sceneSize_.width);
    in.dh = static_cast<float>(sceneSize_.height);
    in.W = field_.W;
    in.H = field_.H;
    in.zoomCur = zoomCur_;
    in.pos = pos_;
    in.manual = flag("manual", false);
    in.gx = num("gx", 0.35f);
    in.gy = num("gy", 0.42f);
    if (standTex_ != TextureId::none) in.standSize = standSize_;
    in.warp = num("warp", 0.8f);
    in.rim = num("rim", 0.8f);
    in.chroma = num("chroma", 0.8f);
    in.refl = num("refl", 0.8f);
    in.magnify = num("magnify", 0.8f);
    in.time = t_;
    in.fog = flag("fog", true);
    in.frost = num("frost", 1);
    in.haveIcons = !iconList_.empty() && maskTex_ != TextureId::none;
    in.fx = flag("fx", true);
    in.pxScale = pxScale_;
    return glassUniforms(in);
}

void GlobeMetal::encode() {
    auto drawable = gpu_.beginFrame();
    if (!drawable) {
        log.warning("draw: no drawable or command buffer", "no-drawable");
        return;
    }
    const long n = ++dbgFrames_;
    auto done = [n](const FrameStatus& s) {
        if (!s.error.empty())
            log.warning("frame " + std::to_string(n) + " failed: " + s.error, "frame-failed");
        else if (n <= 3)
            log.debug("frame " + std::to_string(n) + " completed");
    };
    if (n == 1)
        log.info("first frame: drawable " + sizeText(*drawable) + ", pxScale " +
                 floatText(pxScale_));

    plan_.drawable = *drawable;
    plan_.passCount = 0;
    plan_.instanceBuffer = BufferId::none;
    plan_.instances = nullptr;
    plan_.instanceCount = 0;
    plan_.present = false;

    const int dw = drawable->width, dh = drawable->height;
    const DrawableSize half{dw < 4 ? 2 : dw / 2, dh < 4 ? 2 : dh / 2};
    const bool haveScene = ensureTarget(sceneTex_, sceneSize_, *drawable, "main");
    const bool haveNear = ensureTarget(nearTex_, nearSize_, half, "front");
    if (!haveScene || !haveNear || plateTex_ == TextureId::none || snowAtlas_ == TextureId::none) {
        log.warning("draw: a picture buffer or texture is missing, nothing drawn", "missing");
        gpu_.submit(plan_, done);
        return;
    }

    const auto items = builder_.instances().items();
    plan_.instanceBuffer = bufs_[bufIx_];
    bufIx_ = (bufIx_ + 1) % ringSize;
    plan_.instances = items.data();
    plan_.instanceCount = items.size();

    const FallSprite fall = fallSprite();
    const bool haveFall = fall.texture != TextureId::none;

    Pass& front = plan_.addPass();
    front.target = nearTex_;
    front.load = LoadAction::clear;
    front.mipmaps = true;
    if (haveFall)
        spriteDraw(front, Group::big, pSprite_, fall.texture, fall.cols, fall.rows, fall.straight);
    if (fgTex_ != TextureId::none) spriteDraw(front, Group::fg, pFG_, fgTex_, 1, 1, 1, fgSize_.y);
    if (bokehTex_ != TextureId::none) spriteDraw(front, Group::bokeh, pSprite_, bokehTex_, 1, 1, 0);

    Pass& main = plan_.addPass();
    main.target = sceneTex_;
    main.load = LoadAction::dontCare;
    main.mipmaps = true;
    const bool manual = flag("manual", false);
    const float p = manual ? std::clamp((num("gx", 0.5f) - 0.5f) * 2.6f, -1.3f, 1.3f) : pos_;
    Draw plate;
    plate.pipeline = pPlate_;
    plate.textures = {plateTex_};
    plate.uniforms = PlateU{{float(dw), float(dh)}, plateSize_, plateShift(p, zoomCur_), 0};
    main.add(plate);
    spriteDraw(main, Group::spark, pSpark_, TextureId::none, 1, 1, 0);
    if (haveFall)
        spriteDraw(main, Group::midBurst, pSprite_, fall.texture, fall.cols, fall.rows,
                   fall.straight);
    spriteDraw(main, Group::ring, pRing_, TextureId::none, 1, 1, 0);
    if (haveFall)
        spriteDraw(main, Group::small, pSprite_, fall.texture, fall.cols, fall.rows, fall.straight);
    Draw nearLayer;
    nearLayer.pipeline = pNear_;
    nearLayer.textures = {nearTex_};
    nearLayer.uniforms = NearU{{float(dw), float(dh)}};
    main.add(nearLayer);

    Pass& screen = plan_.addPass();
    screen.target = TextureId::none;
    screen.load = LoadAction::dontCare;
    Draw glassDraw;
    glassDraw.pipeline = pGlass_;
    glassDraw.textures = {sceneTex_, maskTex_, roomTex_ != TextureId::none ? roomTex_ : plateTex_,
                          standTex_ != TextureId::none ? standTex_ : plateTex_};
    glassDraw.uniforms = glass();
    screen.add(glassDraw);

    ++frameCount_;
    plan_.present = true;
    gpu_.submit(plan_, done);
}

}  // namespace nivora
