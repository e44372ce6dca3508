#pragma once
// How the globe moves: the animation clock, the zoom and the side easing towards their
// targets, and the choice of the side away from the icons, confirmed after 1.5 seconds.
#include <optional>
#include <vector>

#include "base/life_guard.hpp"
#include "platform/main_loop.hpp"
#include "render/globe_settings.hpp"
#include "render/icon_layout.hpp"
#include "render/particles.hpp"

namespace nivora {

class GlobeMotion {
  public:
    // Reads the settings, the screen and the icons of its renderer as they are at each call.
    GlobeMotion(MainLoop& main, const GlobeSettings& settings, const Field& field,
                const std::vector<Rect>& icons);

    // The frame clock: the next frame's step (0 to 0.1 seconds) from the media time now.
    float tick(double now);
    void restartClock(double now) { last_ = now; }
    float time() const { return time_; }

    void setZoom(float zoom) { zoom_ = zoomTarget_ = zoom; }
    void setZoomTarget(float zoom) { zoomTarget_ = zoom; }
    // Moves the zoom and the side towards their targets by one frame.
    void ease(float dt);

    // Starts the confirmation of a new best side, or drops a pending one that is no longer best.
    void chooseSide();
    // -1 left, 0 middle, 1 right: where the icons leave the most room.
    int bestSide() const;

    float zoom() const { return zoom_; }
    float zoomTarget() const { return zoomTarget_; }
    float side() const { return side_; }
    float sideTarget() const { return sideTarget_; }
    std::optional<int> pendingSide() const { return pendingSide_; }

  private:
    MainLoop& main_;
    const GlobeSettings& settings_;
    const Field& field_;
    const std::vector<Rect>& icons_;
    float time_ = 0;
    double last_ = 0;
    float zoom_ = 1, zoomTarget_ = 1;
    float side_ = 0, sideTarget_ = 0;
    std::optional<int> pendingSide_;
    LifeGuard guard_;
};

}  // namespace nivora
