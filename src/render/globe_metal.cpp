/*
 * Sets up one globe on the graphics device and keeps it in step with its settings, icons and pause
 * state. make() stores the settings, then build() sizes the drawable, makes the pipelines, buffers
 * and textures, and starts the frame timer. Later changes enter through apply(), setIcons(),
 * setSlow() and setPaused(), which redo just what has changed. A new scene or side takes effect
 * later through the main loop, after a check that it is still wanted. Timer and delayed jobs hold
 * life_ weakly, so one that outlives the globe does nothing.
 */
#include "render/globe_metal.hpp"

#include <algorithm>
#include <cmath>

#include "app/log.hpp"
#include "app/scene_catalogue.hpp"
#include "render/settings_read.hpp"
#include "render/sprites.hpp"

namespace nivora {
namespace {

const Log log{"render"};

struct PipelineRecipe {
    // A pointer to the member that receives the id, so that one loop can fill the separately named
    // pipeline fields.
    PipelineId GlobeMetal::*slot;
    const char* vertex;
    const char* fragment;
    Blend blend;
};

std::string sizeText(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// "scenes/christmas.webp" for ".../assets/winterland/scenes/christmas.webp".
std::string lastTwo(const std::filesystem::path& file) {
    return (file.parent_path().filename() / file.filename()).string();
}

// A scene not named here has glints, including one added later.
bool hasGlints(const std::string& scene) {
    return scene != "ocean" && scene != "ruins" && scene != "kelp";
}

}  // namespace

// Only stores what it is given; work that can fail waits for build(). shaderSource_ is a view, so
// its text must live at least until build() has compiled it.
GlobeMetal::GlobeMetal(const GlobeContext& context)
    : gpu_(context.gpu),
      main_(context.main),
      pictures_(context.queues, context.main),
      root_(context.root),
      shaderSource_(context.shaderSource) {}

// Also runs when build() fails halfway: empty texture slots are skipped, and the two lists hold
// only ids that were really made.
GlobeMetal::~GlobeMetal() {
    if (timer_) main_.cancel(timer_);
    for (TextureId t : {plateTex_, snowAtlas_, fallAtlas_, rainTex_, bokehTex_, fgTex_, maskTex_,
                        sceneTex_, nearTex_, roomTex_, standTex_}) {
        if (t != TextureId::none) gpu_.release(t);
    }
    for (BufferId b : bufs_) gpu_.release(b);
    for (PipelineId p : pipelines_) gpu_.release(p);
}

std::unique_ptr<GlobeMetal> GlobeMetal::make(const GlobeContext& context, const Screen& screen,
                                             const Dict& settings) {
    std::unique_ptr<GlobeMetal> globe(new GlobeMetal(context));
    // build() reads the scene, zoom, fall and snow amount from S_, so the settings must be in
    // place first.
    globe->S_ = settings;
    globe->last_ = context.main.mediaTime();
    if (!globe->build(screen)) return nullptr;
    return globe;
}

bool GlobeMetal::build(const Screen& screen) {
    auto info = gpu_.info();
    if (!info) {
        log.error("no graphics device or command queue");
        return false;
    }
    log.info("start: " + info->system + ", gpu " + info->name + ", lowPower " +
             (info->lowPower ? "true" : "false") + ", family " + info->family);

    const float Wpt = static_cast<float>(screen.frame.width);
    const float Hpt = static_cast<float>(screen.frame.height);
    const float b = static_cast<float>(screen.scale);
    // At most 2 pixels per point and about 2400 pixels across, but never below 1 pixel per point.
    // A 1440-point screen at scale 2 gets 2400 / 1440 = 1.67; a 3000-point one gets 0.8, raised to
    // 1. The width test keeps a zero width out of the division.
    float finest = std::min(b, 2.0f);
    if (Wpt >= 1) finest = std::min(finest, 2400 / Wpt);
    pxScale_ = std::max(1.0f, finest);
    // The last value is a size factor relative to a 1440-point width: 1920 points give 1.33, and
    // it stays at 0.7 below 1008 points and at 1.6 above 2304.
    field_ = {Wpt, Hpt, std::clamp(Wpt / 1440, 0.7f, 1.6f)};
    drawable_ = {static_cast<int>(std::lround(Wpt * pxScale_)),
                 static_cast<int>(std::lround(Hpt * pxScale_))};
    gpu_.setDrawableSize(drawable_);

    if (auto error = gpu_.compile(shaderSource_)) {
        log.error("shader compile failed: " + *error);
        return false;
    }
    static const PipelineRecipe recipes[] = {
        {&GlobeMetal::pPlate_, "full_vs", "plate_fs", Blend::none},
        {&GlobeMetal::pSprite_, "sprite_vs", "sprite_fs", Blend::over},
        {&GlobeMetal::pSpark_, "sprite_vs", "spark_fs", Blend::add},
        {&GlobeMetal::pRing_, "sprite_vs", "ring_fs", Blend::over},
        {&GlobeMetal::pFG_, "sprite_vs", "fg_fs", Blend::over},
        {&GlobeMetal::pNear_, "full_vs", "nearcomp_fs", Blend::over},
        {&GlobeMetal::pGlass_, "full_vs", "glass_fs", Blend::none},
    };
    for (const PipelineRecipe& recipe : recipes) {
        auto made = gpu_.makePipeline({recipe.vertex, recipe.fragment, recipe.blend});
        if (!made) {
            log.error(std::string("pipeline ") + recipe.vertex + "/" + recipe.fragment +
                      " failed: " + made.error);
            return false;
        }
        // Each id is kept twice: in the list for release, and in its named field for use.
        pipelines_.push_back(made.id);
        this->*recipe.slot = made.id;
    }

    for (std::size_t i = 0; i < ringSize; ++i) {
        if (auto made = gpu_.makeBuffer(bufferBytes)) bufs_.push_back(made.id);
    }
    // A refused buffer is not added above, so a short list is the sign of failure.
    if (bufs_.size() != ringSize) {
        log.error("could not make buffers");
        return false;
    }

    snowAtlas_ = loadTexture(assetPath("/assets/winterland/fx/particles.webp")).id;
    if (snowAtlas_ == TextureId::none) {
        log.error("could not load particles.webp from " + root_.string());
        return false;
    }
    // From here to the light disc a missing picture does not stop the build: its slot stays empty,
    // and fgSize_ keeps its 1 x 1 default.
    const Loaded fg = loadTexture(assetPath("/assets/winterland/snowglobe/foreground.webp"));
    fgTex_ = fg.id;
    if (fgTex_ != TextureId::none) fgSize_ = fg.size;
    if (auto rain = drawRaindrop()) rainTex_ = makeTexture(*rain).id;
    if (auto disc = drawLightDisc()) bokehTex_ = makeTexture(*disc).id;

    const std::string* wanted = textSetting(S_, "scene");
    scene_ = resolveScene(wanted ? *wanted : "christmas");
    const Loaded plate = loadTexture(assetPath(scenePicture(scene_)));
    if (plate.id == TextureId::none) {
        log.error("could not load scene picture " + scene_ + " from " + root_.string());
        return false;
    }
    plateTex_ = plate.id;
    plateSize_ = plate.size;
    log.info("ready: scene " + scene_ + " loaded, " +
             sizeText(static_cast<int>(plate.size.x), static_cast<int>(plate.size.y)));

    // Current and target zoom are set together, so the globe opens at its zoom instead of easing
    // towards it.
    zoomCur_ = zoomT_ = num("zoom", 1);
    refreshDecor();
    // Needs scene_ and field_, both set above: the scene decides what an "auto" fall means and
    // whether there are glints.
    initFlakes();
    particles_.makeBokeh(field_);
    start();
    return true;
}

float GlobeMetal::num(const std::string& key, float fallback) const {
    // The qualified name reaches the free function, which the member of the same name hides.
    return nivora::num(S_, key, fallback);
}

bool GlobeMetal::flag(const std::string& key, bool fallback) const {
    return nivora::flag(S_, key, fallback);
}

std::string GlobeMetal::assetPath(std::string_view relative) const {
    // Joined as text because the relative part begins with a slash; the path operator / would take
    // it as absolute and drop the root.
    return root_.string() + std::string(relative);
}

GlobeMetal::Loaded GlobeMetal::loadTexture(const std::filesystem::path& file) {
    auto picture = readPicture(file);
    if (!picture) {
        log.warning("texture: cannot decode " + lastTwo(file));
        // The empty result has the id none and size 1 x 1; callers test the id before they use the
        // size.
        return {};
    }
    return makeTexture(*picture);
}

GlobeMetal::Loaded GlobeMetal::makeTexture(const RgbaPicture& picture) {
    TextureDesc desc{PixelFormat::rgba8, picture.width, picture.height, false, false};
    auto made = gpu_.makeTexture(desc, picture.rgba.data());
    if (!made) {
        log.warning("texture: GPU refused " + sizeText(picture.width, picture.height));
        return {};
    }
    return {made.id, {float(picture.width), float(picture.height)}};
}

void GlobeMetal::replace(TextureId& slot, TextureId next) {
    // next may be none, which empties the slot. The second test keeps a texture from being
    // released while it is put back into its own slot.
    if (slot != TextureId::none && slot != next) gpu_.release(slot);
    slot = next;
}

GlobeMetal::Textures GlobeMetal::textures() const {
    return {plateTex_, snowAtlas_, fallAtlas_, rainTex_, bokehTex_, fgTex_,
            maskTex_,  sceneTex_,  nearTex_,   roomTex_, standTex_};
}

void GlobeMetal::refreshDecor() {
    const std::string* room = textSetting(S_, "room");
    const std::string* stand = textSetting(S_, "stand");
    const std::string* scene = textSetting(S_, "scene");
    const std::string roomId = resolveRoom(room ? *room : "");
    const std::string standId = resolveStand(stand ? *stand : "", scene ? *scene : scene_);
    if (roomId != roomName_) {
        // The name is recorded before loading, so a picture that cannot be read is not tried again
        // at every settings change. The slot is then left empty.
        roomName_ = roomId;
        replace(roomTex_, loadTexture(assetPath(roomPicture(roomId))).id);
    }
    if (standId != standName_) {
        standName_ = standId;
        const Loaded loaded = loadTexture(assetPath(standPicture(standId)));
        replace(standTex_, loaded.id);
        if (loaded.id != TextureId::none) standSize_ = loaded.size;
    }
}

void GlobeMetal::initFlakes() {
    const std::string* fall = textSetting(S_, "fall");
    FT_ = resolveFall(fall ? *fall : "auto", scene_);
    kind_ = fallKindOf(FT_);
    fdir_ = fallDirection(kind_);
    // Kinds outside the list below leave this at none, and replace() then drops the atlas of the
    // former kind.
    TextureId atlas = TextureId::none;
    if (kind_ == FallKind::glitter || kind_ == FallKind::petals || kind_ == FallKind::leaves ||
        kind_ == FallKind::bubbles) {
        if (auto picture = drawAtlas(FT_)) atlas = makeTexture(*picture).id;
    }
    replace(fallAtlas_, atlas);
    particles_.initFlakes(field_, kind_, num("snow", 1.8f), hasGlints(scene_));
}

void GlobeMetal::apply(const Dict& settings) {
    // Copies of the old values, taken before the merge overwrites them, to tell below what has
    // changed.
    const std::string oldScene = scene_;
    const std::string* fall = textSetting(S_, "fall");
    const std::string oldFall = fall ? *fall : "auto";
    const float oldAmount = num("snow", 1.8f);

    // A merge: keys that are not given keep their earlier values.
    for (const auto& [key, value] : settings) S_[key] = value;

    const std::string* scene = textSetting(S_, "scene");
    // An unknown scene name is passed over. scene_ keeps naming the picture on show until
    // sceneLoaded() has the new one on the device.
    if (scene && *scene != oldScene && sceneTable.count(*scene)) {
        std::string id = *scene;
        pictures_.load(assetPath(scenePicture(id)), life_,
                       [this, id](std::optional<RgbaPicture> p) { sceneLoaded(id, std::move(p)); });
    }

    fall = textSetting(S_, "fall");
    if ((fall ? *fall : "auto") != oldFall || num("snow", 1.8f) != oldAmount) initFlakes();
    zoomT_ = num("zoom", 1);
    refreshDecor();
    // Comes after the new zoom target, which bestSide() takes into account.
    chooseAnchor();

    const bool reduce = flag("reduceMotion", false);
    // True when the timer does not suit the setting. Normal intervals are 1/24 and 1/12 s, both
    // under 0.1, and the reduced one is 0.2. With reduce on and 1/24 running, both sides are true
    // and the timer restarts; with 0.2 already running they differ and it is left alone.
    if (reduce == (timerInterval_ <= 0.1)) start();
    // A paused globe has no timer, so the change would otherwise stay unseen.
    if (paused_) drawStill(0.1);
}

void GlobeMetal::sceneLoaded(const std::string& scene, std::optional<RgbaPicture> picture) {
    // A picture that arrives after the setting moved on (even back to the scene on show) is
    // not wanted any more.
    const std::string* wanted = textSetting(S_, "scene");
    if (!wanted || *wanted != scene) return;
    if (!picture) {
        log.warning("texture: cannot decode " + lastTwo(scenePicture(scene)));
        return;
    }
    const Loaded plate = makeTexture(*picture);
    // If the device refuses the picture, the old scene stays whole: texture, size and name change
    // together below.
    if (plate.id == TextureId::none) return;
    replace(plateTex_, plate.id);
    plateSize_ = plate.size;
    // Must precede initFlakes(), which picks the fall and the glints by scene_.
    scene_ = scene;
    particles_.burst.clear();
    initFlakes();
    drawStill(0.05);
}

// The gust is set even when spawnBurst() declines, as it does with reduced motion, no snow or no
// fall.
void GlobeMetal::shake() {
    particles_.gust = 1;
    spawnBurst();
}

void GlobeMetal::spawnBurst() {
    const float amount = num("snow", 1.8f);
    if (amount <= 0 || flag("reduceMotion", false) || kind_ == FallKind::none) return;
    particles_.spawnBurst(field_, fdir_, amount);
}

void GlobeMetal::start() {
    if (timer_) main_.cancel(timer_);
    timer_ = 0;
    // Reduced motion wins over slow: 5 frames a second, else 12 or 24. It is set even while
    // paused, because apply() compares against it.
    timerInterval_ = flag("reduceMotion", false) ? 0.2 : slow_ ? 1.0 / 12 : 1.0 / 24;
    if (paused_) return;
    // Restarts the frame clock, so that the time spent paused does not count as part of the next
    // step.
    last_ = main_.mediaTime();
    std::weak_ptr<int> life = life_;
    timer_ = main_.every(timerInterval_, [this, life] {
        if (life.lock()) draw();
    });
}

void GlobeMetal::setSlow(bool slow) {
    if (slow == slow_) return;
    slow_ = slow;
    // While paused the flag is only stored; start() reads it on resuming.
    if (!paused_) start();
}

void GlobeMetal::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!paused) {
        start();
        return;
    }
    if (timer_) main_.cancel(timer_);
    timer_ = 0;
    drawStill(0.4);
}

void GlobeMetal::drawStill(double after) {
    std::weak_ptr<int> life = life_;
    main_.after(after, [this, life] {
        // paused_ is tested when the delay ends, so a globe resumed by then leaves drawing to its
        // timer.
        if (life.lock() && paused_) draw();
    });
}

void GlobeMetal::setIcons(const std::vector<std::vector<double>>& icons) {
    std::vector<IconRect> rects = validIconRects(icons);
    std::string sig = iconSignature(rects);
    // The list is replaced even when the signature is unchanged; only the side choice and the mask
    // are skipped then.
    iconList_ = std::move(rects);
    if (sig == iconSig_) return;
    iconSig_ = std::move(sig);
    chooseAnchor();
    rebuildMask();
}

void GlobeMetal::rebuildMask() {
    const IconMask& mask = maskBuilder_.build(field_.W, field_.H, iconList_);
    TextureDesc desc{PixelFormat::r8, mask.width, mask.height, false, false};
    auto made = gpu_.makeTexture(desc, mask.bytes.data());
    if (!made) {
        log.warning("texture: GPU refused " + sizeText(mask.width, mask.height), "mask");
        // The former mask stays in its slot.
        return;
    }
    replace(maskTex_, made.id);
}

int GlobeMetal::bestSide() const {
    if (!flag("avoid", true) || flag("manual", false) || iconList_.empty()) return 0;
    // Asks with the target zoom, so the answer fits the size the globe is heading for, not a
    // passing one.
    return nivora::bestSide({field_.W, field_.H, zoomT_, static_cast<int>(posT_)}, iconList_);
}

// A new side must still be best after 1.5 seconds before the globe moves. Say the target is 0 and
// the best side becomes 1: 1 is pending. If the icons go back in time, the best side is 0 again,
// the pending value is cleared, and the waiting job finds no match and stops.
void GlobeMetal::chooseAnchor() {
    const int side = bestSide();
    if (side == static_cast<int>(posT_)) {
        pendingC_.reset();
        return;
    }
    pendingC_ = side;
    std::weak_ptr<int> life = life_;
    main_.after(1.5, [this, life, side] {
        if (!life.lock() || pendingC_ != side) return;
        pendingC_.reset();
        // Asked again because the icons or settings may have changed during the wait.
        if (bestSide() == side) posT_ = static_cast<float>(side);
    });
}

}  // namespace nivora
