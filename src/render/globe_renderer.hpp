#pragma once
// The renderer of the globe on one screen: it keeps the scene, the particles and the icon
// layout, and draws each frame on the graphics device from a timer on the main loop. Its device
// objects, its motion and its frame encoding are parts of their own.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/life_guard.hpp"
#include "base/value.hpp"
#include "platform/drawable_reader.hpp"
#include "platform/gpu.hpp"
#include "platform/main_loop.hpp"
#include "platform/screens.hpp"
#include "platform/serial_queue.hpp"
#include "render/frame_builder.hpp"
#include "render/frame_encoder.hpp"
#include "render/frame_quality.hpp"
#include "render/globe_motion.hpp"
#include "render/globe_resources.hpp"
#include "render/globe_settings.hpp"
#include "render/icon_layout.hpp"
#include "render/particles.hpp"
#include "render/picture.hpp"
#include "render/picture_ahead.hpp"
#include "render/picture_loader.hpp"

namespace nivora {

struct GlobeContext {
    Gpu& gpu;
    MainLoop& main;
    QueueFactory& queues;
    std::filesystem::path root;     // the asset root
    std::string_view shaderSource;  // the programs with the functions the pipelines name
    Quality quality = Quality::full;
    // The first frames show the scene picture alone while the device prepares the rest off the
    // main thread (a window's start on a software rasteriser), then the globe fades in.
    bool backdropFirst = false;
    // Given, on such a start, the scene picture at the drawable's size before any program is
    // made, for the window to show until the device's first frame.
    std::function<void(DrawablePixels)> showStill{};
    // The scene picture, decoding since the program started, if that is the one drawn.
    PictureAhead* sceneAhead = nullptr;
    // Pixels a software rasteriser draws the costly passes at (small test screens ask for fewer
    // to be drawn reduced).
    double softwarePixels = FrameQuality::pixelBudget;
};

class GlobeRenderer {
  public:
    // Fails when the device, a program, a buffer, the snow atlas or the scene picture is
    // missing; the reason is in the log too.
    static Expected<std::unique_ptr<GlobeRenderer>> make(const GlobeContext& context,
                                                         const Screen& screen,
                                                         const Dict& settings);
    ~GlobeRenderer();
    GlobeRenderer(const GlobeRenderer&) = delete;
    GlobeRenderer& operator=(const GlobeRenderer&) = delete;

    // Merges these settings into the renderer's own and reacts to what changed.
    void apply(const Dict& settings);
    // The icons of this screen, in its own points (from its top left); rectangles with a
    // coordinate that is not finite, or a negative size, are passed over.
    void setIcons(std::vector<Rect> icons);
    void setPaused(bool paused);
    void setSlow(bool slow);
    void shake();
    void spawnBurst();
    void draw();
    // After frames the device committed without drawing, the next one draws everything afresh.
    void drawAfresh() { encoder_.forgetKept(); }
    // Draws one frame after the delay if the renderer is paused then.
    void drawStill(double after);
    void start();

    // What the renderer shows, for its window and for tests.
    float pxScale() const { return pxScale_; }
    float sc() const { return field_.sc; }
    DrawableSize drawableSize() const { return drawable_; }
    const std::string& scene() const { return scene_; }
    const std::string& fallKind() const { return fallName_; }
    float fallDir() const { return fallDirection_; }
    const Particles& particles() const { return particles_; }
    const InstanceList& instances() const { return builder_.instances(); }
    float time() const { return motion_.time(); }
    float zoom() const { return motion_.zoom(); }
    float zoomTarget() const { return motion_.zoomTarget(); }
    float side() const { return motion_.side(); }
    float sideTarget() const { return motion_.sideTarget(); }
    std::optional<int> pendingSide() const { return motion_.pendingSide(); }
    double timerInterval() const { return timerInterval_; }
    bool running() const { return timer_ != 0; }
    bool paused() const { return paused_; }
    long frameCount() const { return encoder_.frameCount(); }
    // Of the drawable's resolution, what the costly passes draw at.
    float drawingScale() const { return quality_.scale(); }
    const std::vector<Rect>& iconList() const { return iconList_; }
    const std::string& roomName() const { return roomName_; }
    const std::string& standName() const { return standName_; }
    const GlobeTextures& textures() const { return resources_.textures(); }
    Float2 plateSize() const { return resources_.textures().plateSize; }

  private:
    explicit GlobeRenderer(const GlobeContext& context);
    Expected<> build(const GlobeContext& context, const Screen& screen);
    void setScreen(const Screen& screen);
    std::string drawnSizeText() const;
    struct StartPictures;
    StartPictures decodeStartPictures(PictureAhead* sceneAhead);
    Expected<> loadPictures(StartPictures& pictures);

    void readSettings(const Dict& settings);
    void refreshDecor();
    void initFlakes();
    void sceneLoaded(const std::string& scene, std::optional<RgbaPicture> picture);
    void scheduleFrame(double delay);
    void timedFrame();
    void cancelTimer();

    Gpu& gpu_;
    MainLoop& main_;
    PictureLoader pictures_;
    std::string_view shaderSource_;

    Dict given_;  // every setting given so far, merged
    GlobeSettings settings_;
    Field field_;
    float pxScale_ = 1;
    DrawableSize drawable_;
    std::string scene_ = "christmas";
    std::string fallName_ = "snow";
    FallKind fall_ = FallKind::snow;
    float fallDirection_ = 1;
    std::string roomName_, standName_;
    Particles particles_;
    std::vector<Rect> iconList_;
    std::string iconSignature_;
    IconMaskBuilder maskBuilder_;
    std::vector<Rect> frostCover_;

    GlobeResources resources_;
    GlobeMotion motion_;
    FrameBuilder builder_;
    FrameEncoder encoder_;

    Quality requested_;
    FrameQuality quality_;
    double firstFrameAt_ = -1;  // media time of the first frame drawn

    TimerId timer_ = 0;
    double timerInterval_ = 1.0 / 30;
    bool slow_ = false;
    bool paused_ = false;
    LifeGuard guard_;
};

}  // namespace nivora
