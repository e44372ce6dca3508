#pragma once
// Turns one frame of the globe into a plan for the device: the front layer, the main picture
// and the glass on the screen, one pass each.
#include "platform/gpu.hpp"
#include "platform/gpu_frame.hpp"
#include "render/globe_motion.hpp"
#include "render/globe_resources.hpp"
#include "render/globe_settings.hpp"
#include "render/instance_list.hpp"
#include "render/particles.hpp"

namespace nivora {

// What a frame shows besides its instances.
struct FrameScene {
    const GlobeSettings& settings;
    const GlobeMotion& motion;
    const Field& field;
    float pxScale = 1;
    FallKind fall = FallKind::snow;
    bool haveIcons = false;
    float scale = 1;  // of the drawable's resolution that the costly passes draw at
};

// The scene picture's slide, in its pixels: towards the side the globe stands on, set by hand or
// eased to, as far as the zoom lets it.
float sceneShift(const GlobeSettings& settings, const GlobeMotion& motion);

class FrameEncoder {
  public:
    FrameEncoder(Gpu& gpu, GlobeResources& resources);

    // Takes a drawable, plans the three passes (and the stretch of a reduced picture onto the
    // drawable) and submits them.
    void encode(const InstanceList& instances, const FrameScene& scene);
    // The first frames show the backdrop alone while the device prepares the whole frame's
    // programs off this thread (a software rasteriser compiles them as they first draw, for most
    // of a second); the globe then fades in over it. Only where the picture is stretched onto the
    // drawable (reduced): the full-resolution path draws as ever.
    void showBackdropFirst() { start_ = Start::asked; }
    bool showsBackdropFirst() const { return start_ == Start::asked; }
    // While the device prepares the whole frame elsewhere.
    bool showingBackdropOnly() const { return start_ == Start::warming; }
    // Frames planned and submitted with something to show.
    long frameCount() const { return frameCount_; }
    // The pictures kept between frames are drawn again by the next frame: the frames before were
    // committed without drawing.
    void forgetKept() { backdrop_ = {}; }

    // Frames of the globe fading in over the backdrop.
    static constexpr int fadeFrames = 8;

  private:
    // Asked for; the backdrop shown; the whole frame warming up elsewhere; the globe fading in.
    enum class Start { whole, asked, shown, warming, fading };

    // The fall texture and its grid.
    struct FallSprite {
        TextureId texture;
        float cols, rows, straight;
    };
    FallSprite fallSprite(FallKind kind) const;

    void planWhole(const InstanceList& instances, const FrameScene& scene, bool reduced);
    bool startWarmingUp();
    void backdropOnly(const FrameScene& scene);
    // The scene picture fitted into the backdrop, when what it shows changed since it was drawn.
    void backdropPass(const FrameScene& scene);
    void frontPass(const InstanceList& instances, const FrameScene& scene, bool mipmaps);
    void mainPass(const InstanceList& instances, const FrameScene& scene, float frontLod,
                  bool mipmaps);
    void screenPass(const InstanceList& instances, const GlassU& record, bool reduced);
    void upscalePass();
    Draw fadeDraw(float weight) const;
    void spriteDraw(Pass& pass, const InstanceList& instances, const FrameScene& scene, Group group,
                    PipelineId pipeline, TextureId texture, float cols, float rows, float straight,
                    float height = 0) const;
    void fallDraw(Pass& pass, const InstanceList& instances, const FrameScene& scene,
                  Group group) const;
    GlassU glassRecord(const FrameScene& scene) const;

    Gpu& gpu_;
    GlobeResources& resources_;
    FramePlan plan_;
    // What the backdrop holds: the picture, the buffer it was drawn into and the draw's record.
    struct BackdropKey {
        TextureId plate = TextureId::none, target = TextureId::none;
        PlateU record;
        bool operator==(const BackdropKey&) const = default;
    };
    void platePass(const FrameScene& scene, TextureId target, DrawableSize size, BackdropKey& held);
    BackdropKey backdrop_;
    BackdropKey shown_;  // the picture on the drawable while the first frames show it alone
    Start start_ = Start::whole;
    int faded_ = 0;      // frames of the fade drawn
    long attempts_ = 0;  // limits the log lines of the first frames
    long frameCount_ = 0;
};

}  // namespace nivora
