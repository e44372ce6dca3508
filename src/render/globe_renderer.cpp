#include "render/globe_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <future>
#include <utility>

#include "base/log.hpp"
#include "render/glass_uniforms.hpp"
#include "render/plate_still.hpp"
#include "render/sprites.hpp"
#include "settings/scene_catalogue.hpp"

namespace nivora {
namespace {

const Log log{"render"};

bool hasGlints(const std::string& scene) {
    return scene != "ocean" && scene != "ruins" && scene != "kelp";
}

bool drawsOwnAtlas(FallKind kind) {
    return kind == FallKind::glitter || kind == FallKind::petals || kind == FallKind::leaves ||
           kind == FallKind::bubbles;
}

// A picture the renderer cannot start without, on the device; what is missing otherwise.
Expected<LoadedTexture> needed(GlobeResources& resources, const std::optional<RgbaPicture>& picture,
                               const std::filesystem::path& file, const std::string& what) {
    const LoadedTexture loaded = resources.make(picture, file);
    if (loaded.id == TextureId::none)
        return fail(picture ? ErrorKind::gpu : ErrorKind::decode, "could not load " + what);
    return loaded;
}

}  // namespace

GlobeRenderer::GlobeRenderer(const GlobeContext& context)
    : gpu_(context.gpu),
      main_(context.main),
      pictures_(context.queues, context.main),
      shaderSource_(context.shaderSource),
      resources_(context.gpu, context.root),
      motion_(context.main, settings_, field_, iconList_),
      encoder_(context.gpu, resources_),
      requested_(context.quality) {
    if (context.backdropFirst) encoder_.showBackdropFirst();
}

GlobeRenderer::~GlobeRenderer() {
    cancelTimer();
    // The frame count of a whole run, for measuring the program from outside.
    if (firstFrameAt_ >= 0)
        log.info("frames: " + std::to_string(frameCount()) + " drawn in " +
                 std::to_string(main_.mediaTime() - firstFrameAt_) + " s");
}

Expected<std::unique_ptr<GlobeRenderer>> GlobeRenderer::make(const GlobeContext& context,
                                                             const Screen& screen,
                                                             const Dict& settings) {
    std::unique_ptr<GlobeRenderer> globe(new GlobeRenderer(context));
    globe->readSettings(settings);
    globe->motion_.restartClock(context.main.mediaTime());
    if (auto built = globe->build(context, screen); !built) {
        log.error(built.error().text);
        return fail(std::move(built).error());
    }
    return globe;
}

struct GlobeRenderer::StartPictures {
    std::filesystem::path snowFile, driftFile, plateFile;
    std::shared_future<std::optional<RgbaPicture>> plate;  // read for the still, then uploaded
    std::future<std::pair<std::optional<RgbaPicture>, std::optional<RgbaPicture>>> small;
};

Expected<> GlobeRenderer::build(const GlobeContext& context, const Screen& screen) {
    auto info = gpu_.info();
    if (!info) return fail(ErrorKind::gpu, "no graphics device or command queue");
    log.info("start: " + info->system + ", gpu " + info->name + ", lowPower " +
             (info->lowPower ? "true" : "false") + ", family " + info->family);
    setScreen(screen);
    quality_ =
        FrameQuality(requested_, softwareRenderer(info->name), drawable_, context.softwarePixels);
    if (quality_.reduced())
        log.info("software rasteriser: the picture is drawn at " + drawnSizeText() +
                 " and stretched");
    // The pictures decode on the other cores while this one compiles the programs.
    StartPictures pictures = decodeStartPictures(context.sceneAhead);
    motion_.setZoom(settings_.zoom);
    // The window shows the scene at once; the programs would hold it back for a while.
    if (context.showStill && quality_.reduced() && encoder_.showsBackdropFirst()) {
        if (const auto& plate = pictures.plate.get())
            context.showStill(plateStill(*plate, drawable_, sceneShift(settings_, motion_)));
    }
    TRY(resources_.build(shaderSource_));
    TRY(loadPictures(pictures));
    // A globe that fills the screen hides the room and the stand: they wait for the first frame.
    if (!globeFillsScreen(motion_.zoom())) refreshDecor();
    initFlakes();
    particles_.makeBokeh(field_);
    start();
    return {};
}

std::string GlobeRenderer::drawnSizeText() const {
    const DrawableSize drawn = scaledSize(drawable_, quality_.scale());
    return std::to_string(drawn.width) + "x" + std::to_string(drawn.height);
}

void GlobeRenderer::setScreen(const Screen& screen) {
    const float width = static_cast<float>(screen.frame.width);
    const float height = static_cast<float>(screen.frame.height);
    float finest = std::min(static_cast<float>(screen.scale), 2.0f);
    if (width >= 1) finest = std::min(finest, 2400 / width);
    pxScale_ = std::max(1.0f, finest);
    field_ = {width, height, std::clamp(width / 1440, 0.7f, 1.6f)};
    drawable_ = {static_cast<int>(std::lround(width * pxScale_)),
                 static_cast<int>(std::lround(height * pxScale_))};
    gpu_.setDrawableSize(drawable_);
}

// The scene picture on one thread (unless it has been decoding since the start), the snow atlas
// and the drift after each other on another.
GlobeRenderer::StartPictures GlobeRenderer::decodeStartPictures(PictureAhead* sceneAhead) {
    StartPictures p;
    p.snowFile = resources_.assetPath("/assets/winterland/fx/particles.webp");
    p.driftFile = resources_.assetPath("/assets/winterland/snowglobe/foreground.webp");
    scene_ = resolveScene(settings_.scene);
    p.plateFile = resources_.assetPath(scenePicture(scene_));
    auto ahead = sceneAhead ? sceneAhead->take(p.plateFile) : std::nullopt;
    p.plate = (ahead ? std::move(*ahead) : std::async(std::launch::async, readPicture, p.plateFile))
                  .share();
    p.small = std::async(std::launch::async, [snow = p.snowFile, drift = p.driftFile] {
        return std::pair{readPicture(snow), readPicture(drift)};
    });
    return p;
}

// The snow atlas and the scene picture are needed; the rest may be missing.
Expected<> GlobeRenderer::loadPictures(StartPictures& pictures) {
    const double began = main_.mediaTime();
    GlobeTextures& t = resources_.textures();
    const std::string root = resources_.assetPath("").string();
    auto [snow, driftPicture] = pictures.small.get();
    t.snowAtlas =
        TRY(needed(resources_, snow, pictures.snowFile, "particles.webp from " + root)).id;
    const LoadedTexture drift = resources_.make(driftPicture, pictures.driftFile);
    t.foreground = drift.id;
    if (drift.id != TextureId::none) t.foregroundSize = drift.size;
    if (auto rain = drawRaindrop()) t.rain = resources_.make(*rain).id;
    if (auto disc = drawLightDisc()) t.bokeh = resources_.make(*disc).id;

    const LoadedTexture plate = TRY(needed(resources_, pictures.plate.get(), pictures.plateFile,
                                           "scene picture " + scene_ + " from " + root));
    t.plate = plate.id;
    t.plateSize = plate.size;
    const long ms = std::lround((main_.mediaTime() - began) * 1000);
    log.info("ready: scene " + scene_ + " loaded, " + std::to_string(int(plate.size.x)) + "x" +
             std::to_string(int(plate.size.y)) + ", pictures in " + std::to_string(ms) + " ms");
    return {};
}

void GlobeRenderer::readSettings(const Dict& settings) {
    for (const auto& [key, value] : settings) given_[key] = value;
    settings_ = GlobeSettings::read(given_);
}

void GlobeRenderer::refreshDecor() {
    const std::string room = resolveRoom(settings_.room);
    const std::string stand = resolveStand(settings_.stand, settings_.scene);
    GlobeTextures& t = resources_.textures();
    if (room != roomName_) {
        roomName_ = room;
        resources_.replace(t.room, resources_.load(resources_.assetPath(roomPicture(room))).id);
    }
    if (stand != standName_) {
        standName_ = stand;
        const LoadedTexture loaded = resources_.load(resources_.assetPath(standPicture(stand)));
        resources_.replace(t.stand, loaded.id);
        if (loaded.id != TextureId::none) t.standSize = loaded.size;
    }
}

void GlobeRenderer::initFlakes() {
    fallName_ = resolveFall(settings_.fall, scene_);
    fall_ = fallKindOf(fallName_);
    fallDirection_ = fallDirection(fall_);
    TextureId atlas = TextureId::none;
    if (drawsOwnAtlas(fall_)) {
        if (auto picture = drawAtlas(fallName_)) atlas = resources_.make(*picture).id;
    }
    resources_.replace(resources_.textures().fallAtlas, atlas);
    particles_.initFlakes(field_, fall_, settings_.snow, hasGlints(scene_));
}

void GlobeRenderer::apply(const Dict& settings) {
    const GlobeSettings before = settings_;
    readSettings(settings);

    const std::string& scene = settings_.scene;
    if (scene != scene_ && sceneTable.count(scene)) {
        pictures_.load(resources_.assetPath(scenePicture(scene)),
                       guard_.wrap([this, scene](std::optional<RgbaPicture> picture) {
                           sceneLoaded(scene, std::move(picture));
                       }));
    }
    if (settings_.fall != before.fall || settings_.snow != before.snow) initFlakes();
    motion_.setZoomTarget(settings_.zoom);
    refreshDecor();
    motion_.chooseSide();

    if (settings_.reduceMotion == (timerInterval_ <= 0.1)) start();
    if (paused_) drawStill(0.1);
}

void GlobeRenderer::sceneLoaded(const std::string& scene, std::optional<RgbaPicture> picture) {
    // A picture that arrives after the setting moved on (even back to the scene on show) is
    // not wanted any more.
    if (settings_.scene != scene) return;
    const LoadedTexture plate = resources_.make(picture, scenePicture(scene));
    if (plate.id == TextureId::none) return;
    GlobeTextures& t = resources_.textures();
    resources_.replace(t.plate, plate.id);
    t.plateSize = plate.size;
    scene_ = scene;
    particles_.burst.clear();
    initFlakes();
    drawStill(0.05);
}

void GlobeRenderer::shake() {
    particles_.gust = 1;
    spawnBurst();
}

void GlobeRenderer::spawnBurst() {
    if (settings_.snow <= 0 || settings_.reduceMotion || fall_ == FallKind::none) return;
    particles_.spawnBurst(field_, fallDirection_, settings_.snow);
}

void GlobeRenderer::start() {
    cancelTimer();
    // With reduce motion, two frames a second, each moving the snow by the tenth of a second a
    // frame moves it at most: as far as each of the five a second before, for two fifths of
    // their cost, and the snow falls slower still.
    timerInterval_ = settings_.reduceMotion ? 0.5 : slow_ ? 1.0 / 15 : 1.0 / 30;
    if (paused_) return;
    motion_.restartClock(main_.mediaTime());
    scheduleFrame(timerInterval_);
}

void GlobeRenderer::cancelTimer() {
    if (timer_) main_.cancel(timer_);
    timer_ = 0;
}

// Frames give way to everything else on the main loop: on a software rasteriser they take most
// of it, and the web views' messages, the windows' events and redraws must still get through.
void GlobeRenderer::scheduleFrame(double delay) {
    timer_ = main_.afterOthers(delay, guard_.wrap([this] { timedFrame(); }));
}

// Each frame schedules the next. A frame that takes longer than the interval still leaves the
// main loop a tenth of it.
void GlobeRenderer::timedFrame() {
    timer_ = 0;
    const double began = main_.mediaTime();
    draw();
    const double took = main_.mediaTime() - began;
    if (quality_.frameTook(took, timerInterval_))
        log.info("frames keep running late: the picture is drawn at " + drawnSizeText());
    if (!timer_ && !paused_) scheduleFrame(std::max(timerInterval_ - took, 0.1 * timerInterval_));
}

void GlobeRenderer::setSlow(bool slow) {
    if (slow == slow_) return;
    slow_ = slow;
    if (!paused_) start();
}

void GlobeRenderer::setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (!paused) {
        start();
        return;
    }
    cancelTimer();
    drawStill(0.4);
}

void GlobeRenderer::drawStill(double after) {
    main_.after(after, guard_.wrap([this] {
        if (paused_) draw();
    }));
}

void GlobeRenderer::setIcons(std::vector<Rect> icons) {
    // The mask and the side are counted from these: one broken rectangle must not spoil them.
    std::erase_if(icons, [](const Rect& r) { return !r.finite() || r.width < 0 || r.height < 0; });
    std::string signature = iconSignature(icons);
    iconList_ = std::move(icons);
    if (signature == iconSignature_) return;
    iconSignature_ = std::move(signature);
    motion_.chooseSide();
    const IconMask& mask = maskBuilder_.build(field_.W, field_.H, iconList_);
    resources_.setMask(mask);
    frostCover_ = maskCover(mask, field_.W, field_.H);
    if (paused_) drawStill(0);  // a paused globe shows the new patch now, not at its next frame
}

}  // namespace nivora
