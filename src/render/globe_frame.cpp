// One frame of the globe: the clock, the zoom and side easing, the particles, then the plan.
#include "app/scene_catalogue.hpp"
#include "render/globe_metal.hpp"

namespace nivora {

void GlobeMetal::draw() {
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
    builder_.build(particles_, motion, look);
    encoder_.encode(builder_.instances(),
                    {settings_, motion_, field_, pxScale_, fall_, !iconList_.empty()});
}

}  // namespace nivora
