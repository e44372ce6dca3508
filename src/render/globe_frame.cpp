// One frame of the globe: the clock, the zoom and side easing, the particles, then the plan.
#include "base/log.hpp"
#include "render/globe_renderer.hpp"
#include "settings/scene_catalogue.hpp"

namespace nivora {
namespace {

const Log log{"render"};

}  // namespace

void GlobeRenderer::draw() {
    const float dt = motion_.tick(main_.mediaTime());
    motion_.ease(dt);
    particles_.stepGust(dt);
    const Motion motion = Motion::make(field_, fall_, settings_.snow, settings_.fallSpeed, dt,
                                       motion_.time(), particles_.gust);
    const GlobeTextures& t = resources_.textures();
    FrameLook look;
    auto entry = sceneTable.find(scene_);
    look.foreground =
        entry != sceneTable.end() && entry->second.foreground && t.foreground != TextureId::none;
    look.fgSize = t.foregroundSize;
    look.frostCover = frostCover_;
    builder_.build(particles_, motion, look);
    const bool backdropOnly = encoder_.showingBackdropOnly();
    encoder_.encode(builder_.instances(), {settings_, motion_, field_, pxScale_, fall_,
                                           !iconList_.empty(), quality_.scale()});
    if (firstFrameAt_ < 0 && frameCount() > 0) {
        firstFrameAt_ = main_.mediaTime();
        // On the monotonic clock, so that a measurement can time the start from outside.
        log.info("first frame drawn at " + std::to_string(firstFrameAt_) + " s");
        refreshDecor();
    }
    if (backdropOnly && !encoder_.showingBackdropOnly())
        log.info("the whole globe drawn at " + std::to_string(main_.mediaTime()) + " s");
}

}  // namespace nivora
