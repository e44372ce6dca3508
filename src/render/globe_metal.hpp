#pragma once
// The renderer of the globe on one screen: it keeps the scene, the particles and the icon
// layout, and draws each frame on the graphics device from a timer on the main loop.
#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gpu.hpp"
#include "platform/main_loop.hpp"
#include "platform/screens.hpp"
#include "platform/serial_queue.hpp"
#include "platform/value.hpp"
#include "render/frame_builder.hpp"
#include "render/frame_plan.hpp"
#include "render/icon_layout.hpp"
#include "render/particles.hpp"
#include "render/picture.hpp"
#include "render/picture_loader.hpp"

namespace nivora {

struct GlobeContext {
    Gpu& gpu;
    MainLoop& main;
    QueueFactory& queues;
    std::filesystem::path root;     // the asset root
    std::string_view shaderSource;  // the programs with the functions the pipelines name
};

class GlobeMetal {
  public:
    static constexpr std::size_t bufferBytes = 524288;
    static constexpr std::size_t ringSize = 3;

    // Nothing when the device, a program, a buffer, the snow atlas or the scene picture is
    // missing; the reason is in the log.
    static std::unique_ptr<GlobeMetal> make(const GlobeContext& context, const Screen& screen,
                                            const Dict& settings);
    ~GlobeMetal();
    GlobeMetal(const GlobeMetal&) = delete;
    GlobeMetal& operator=(const GlobeMetal&) = delete;

    void apply(const Dict& settings);
    // Icon rectangles of this screen: left, top, right, bottom in points from its top left.
    void setIcons(const std::vector<std::vector<double>>& icons);
    void setPaused(bool paused);
    void setSlow(bool slow);
    void shake();
    void spawnBurst();
    void draw();
    // Draws one frame after the delay if the renderer is paused then.
    void drawStill(double after);
    void start();

    // What the renderer shows, for its window and for tests.
    float pxScale() const { return pxScale_; }
    float sc() const { return field_.sc; }
    DrawableSize drawableSize() const { return drawable_; }
    const std::string& scene() const { return scene_; }
    const std::string& fallKind() const { return FT_; }
    float fallDir() const { return fdir_; }
    const Particles& particles() const { return particles_; }
    const InstanceList& instances() const { return builder_.instances(); }
    float time() const { return t_; }
    float zoom() const { return zoomCur_; }
    float zoomTarget() const { return zoomT_; }
    float side() const { return pos_; }
    float sideTarget() const { return posT_; }
    std::optional<int> pendingSide() const { return pendingC_; }
    double timerInterval() const { return timerInterval_; }
    bool running() const { return timer_ != 0; }
    bool paused() const { return paused_; }
    long frameCount() const { return frameCount_; }
    const std::vector<IconRect>& iconList() const { return iconList_; }
    const std::string& roomName() const { return roomName_; }
    const std::string& standName() const { return standName_; }

    struct Textures {
        TextureId plate, snowAtlas, fallAtlas, rain, bokeh, fg, mask, scene, near, room, stand;
    };
    Textures textures() const;
    Float2 plateSize() const { return plateSize_; }

  private:
    struct Loaded {
        TextureId id = TextureId::none;
        Float2 size{1, 1};
    };
    // Fall texture and its grid.
    struct FallSprite {
        TextureId texture;
        float cols, rows, straight;
    };

    explicit GlobeMetal(const GlobeContext& context);
    bool build(const Screen& screen);

    float num(const std::string& key, float fallback) const;
    bool flag(const std::string& key, bool fallback) const;
    std::string assetPath(std::string_view relative) const;
    Loaded loadTexture(const std::filesystem::path& file);
    Loaded makeTexture(const RgbaPicture& picture);
    // Puts next in slot, releasing what was there.
    void replace(TextureId& slot, TextureId next);

    void refreshDecor();
    void initFlakes();
    void chooseAnchor();
    int bestSide() const;
    void rebuildMask();
    void sceneLoaded(const std::string& scene, std::optional<RgbaPicture> picture);

    void encode();
    bool ensureTarget(TextureId& texture, DrawableSize& size, DrawableSize wanted,
                      std::string_view name);
    FallSprite fallSprite() const;
    void spriteDraw(Pass& pass, Group group, PipelineId pipeline, TextureId texture, float cols,
                    float rows, float straight, float p0 = 0) const;
    GlassU glass() const;

    Gpu& gpu_;
    MainLoop& main_;
    PictureLoader pictures_;
    std::filesystem::path root_;
    std::string_view shaderSource_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);  // jobs hold it weakly

    PipelineId pPlate_{}, pSprite_{}, pSpark_{}, pRing_{}, pFG_{}, pNear_{}, pGlass_{};
    std::vector<PipelineId> pipelines_;
    std::vector<BufferId> bufs_;
    std::size_t bufIx_ = 0;

    TextureId plateTex_{}, snowAtlas_{}, fallAtlas_{}, rainTex_{}, bokehTex_{}, fgTex_{},
        maskTex_{}, sceneTex_{}, nearTex_{}, roomTex_{}, standTex_{};
    DrawableSize sceneSize_, nearSize_;
    Float2 plateSize_{2560, 1440};
    Float2 fgSize_{1, 1};
    Float2 standSize_{1560, 590};

    float zoomCur_ = 1, zoomT_ = 1;
    std::string roomName_, standName_;
    Field field_;
    float pxScale_ = 1;
    DrawableSize drawable_;
    Dict S_;
    std::string scene_ = "christmas";
    std::string FT_ = "snow";
    FallKind kind_ = FallKind::snow;
    float fdir_ = 1;
    Particles particles_;
    std::vector<IconRect> iconList_;
    IconMaskBuilder maskBuilder_;
    float pos_ = 0, posT_ = 0;
    float t_ = 0;
    double last_ = 0;
    TimerId timer_ = 0;
    long dbgFrames_ = 0;
    bool slow_ = false;
    bool paused_ = false;
    std::string iconSig_;
    std::optional<int> pendingC_;
    double timerInterval_ = 1.0 / 24;
    long frameCount_ = 0;

    FrameBuilder builder_;
    FramePlan plan_;
};

}  // namespace nivora
