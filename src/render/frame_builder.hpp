#pragma once
// Moves the particles by one frame and turns every visible one into a sprite instance.
#include <span>
#include <vector>

#include "render/globe_records.hpp"
#include "render/icon_layout.hpp"
#include "render/instance_list.hpp"
#include "render/particles.hpp"

namespace nivora {

// What the instance groups need beyond the particles and their motion.
struct FrameLook {
    bool foreground = false;           // the scene shows the drift picture and it is loaded
    Float2 fgSize{1, 1};               // the drift picture's pixel size
    std::span<const Rect> frostCover;  // where the frosted patch may show, the screen's points
};

// The size factor of a fall kind's sprites.
float sizeFactor(FallKind kind);

class FrameBuilder {
  public:
    FrameBuilder();

    // Steps the bursts, splashes and flakes of p (the gust must already be stepped) and fills
    // the instance list.
    void build(Particles& p, const Motion& m, const FrameLook& look);
    const InstanceList& instances() const { return list_; }

  private:
    void bursts(Particles& p, const Motion& m);
    void sparks(const Particles& p, const Motion& m);
    void rings(Particles& p, const Motion& m);
    void flakes(Particles& p, std::vector<Flake>& flakes, bool near, const Motion& m);
    void foreground(const Motion& m, const FrameLook& look);
    void lights(const Particles& p, const Motion& m);
    // The instance of a snowflake, raindrop, glitter or bubble; false for other kinds.
    bool dropInstance(float x, float y, float z, int c, float ph, float size, float a,
                      const Motion& m, Inst& out) const;

    InstanceList list_;
    std::vector<Inst> heldMid_, heldNear_;
};

}  // namespace nivora
