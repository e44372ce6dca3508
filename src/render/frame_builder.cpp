/*
 * Steps the bursts, splashes and flakes once per build() and writes the visible ones as centred
 * sprites with size, tilt, opacity, atlas cell and shade. The sprites share one list, split into
 * groups by open(), which the frame encoder later draws group by group. bursts() has to run before
 * its sprites are listed, because it sorts them into two held vectors that build() copies into
 * separate groups.
 */
#include "render/frame_builder.hpp"

#include <algorithm>
#include <cmath>

namespace nivora {
namespace {

constexpr float kSin012 = 0.1197122f;  // sin 0.12: the tilt of a rain streak
constexpr float kCos012 = 0.99280864f;

// A thin streak tilted by 0.12 radians whose lower end is at the drop's position.
Inst streak(float x, float y, float size, float L, float a) {
    // Instances are placed by their centre, so half the length is taken back along the tilt: L =
    // 100 puts it 6 right of and 49.6 above the drop.
    return {x + (L / 2) * kSin012,
            y - (L / 2) * kCos012,
            std::max(0.14f * size, 2.2f),
            L,
            0.12f,
            std::min(1.25f * a, 1.0f),
            0,
            0};
}

float twinkle(float ph, float t) {
    const float s = std::max(0.0f, std::sin(5 * ph + 2.6f * t));
    return 0.45f + 0.55f * s * s;
}

// Wraps into the eight columns of the one-row fall atlas; snow passes its cell unwrapped because
// its atlas has 8 x 4.
float cellOf(int c) {
    return static_cast<float>(c % 8);
}

}  // namespace

float sizeFactor(FallKind kind) {
    switch (kind) {
        case FallKind::snow:
        case FallKind::rain:
            return 1;
        case FallKind::bubbles:
            return 1.5f;
        case FallKind::petals:
            return 0.88f;
        case FallKind::leaves:
            return 1.28f;
        default:
            return 2.6f;
    }
}

FrameBuilder::FrameBuilder() {
    heldMid_.reserve(Particles::maxBursts);
    heldNear_.reserve(Particles::maxBursts);
}

void FrameBuilder::build(Particles& p, const Motion& m, const FrameLook& look) {
    list_.clear();
    // First, so that a full list never loses them.
    list_.open(Group::patch);
    for (const Rect& r : look.frostCover) {
        list_.add({float(r.x + r.right()) / 2, float(r.y + r.bottom()) / 2, float(r.width),
                   float(r.height), 0, 1, 0, 0});
    }
    bursts(p, m);
    sparks(p, m);
    list_.open(Group::midBurst);
    for (const Inst& i : heldMid_) list_.add(i);
    rings(p, m);
    list_.open(Group::small);
    // With the falls off the flakes neither move nor show, but both groups are still opened and
    // the big one still takes the near bursts.
    if (m.fallsOn) flakes(p, p.small, false, m);
    list_.open(Group::big);
    for (const Inst& i : heldNear_) list_.add(i);
    if (m.fallsOn) flakes(p, p.big, true, m);
    foreground(m, look);
    lights(p, m);
}

bool FrameBuilder::dropInstance(float x, float y, float z, int c, float ph, float size, float a,
                                const Motion& m, Inst& out) const {
    switch (m.kind) {
        case FallKind::rain:
            out = streak(x, y, size, (1.2f * z + 1.8f) * size, a);
            return true;
        case FallKind::snow:
            out = {x, y, size, size, 0, a, float(c), 0};
            return true;
        case FallKind::glitter:
            out = {x, y, size, size, 0, a * twinkle(ph, m.t), cellOf(c), 0};
            return true;
        case FallKind::bubbles:
            out = {x, y, size, size, 0, 0.9f * a, cellOf(c), 0};
            return true;
        default:
            return false;
    }
}

void FrameBuilder::bursts(Particles& p, const Motion& m) {
    heldMid_.clear();
    heldNear_.clear();
    const float kindScale = m.kind == FallKind::snow ? 1.0f : 1.6f;
    stepAndKeep(p.burst, [&](Burst& b) {
        if (!p.moveBurst(b, m)) return false;
        const float size = (b.big ? 34 * b.z + 20 : 10 * b.z + 6) * m.field.sc * kindScale;
        const float f = b.age / b.life;
        // Fades in while 6 * age is below 1, then out, slowly at first: half way through its life
        // a small burst still has 1 - 0.125 = 0.875.
        const float a = (1 - f * f * f) * std::min(6 * b.age, 1.0f) * (b.big ? 0.7f : 1.0f);
        Inst inst;
        if (isLeafy(m.kind)) {
            const float h = (0.55f + 0.45f * std::abs(std::cos(0.7f * b.rot + b.ph))) * size;
            inst = {b.x, b.y, size, h, b.rot, a, cellOf(b.c), 0};
        } else if (!dropInstance(b.x, b.y, b.z, b.c, b.ph, size, a, m, inst)) {
            // Not drawn, but kept in the list, since only moveBurst() decides here when a burst
            // ends.
            return true;
        }
        (b.big ? heldNear_ : heldMid_).push_back(inst);
        return true;
    });
}

void FrameBuilder::sparks(const Particles& p, const Motion& m) {
    list_.open(Group::spark);
    for (const Glit& g : p.glit) {
        const float v = m.sparkle.shifted(g.phase);
        // The sixth power below is even and would turn a negative swing into a glint, so that half
        // is dropped first. The 0.04 cut then skips v under about 0.585.
        if (v <= 0) continue;
        const float v2 = v * v;
        const float q = v2 * v2 * v2;
        if (q < 0.04f) continue;
        const float size = 2 * g.r * m.field.sc + 2;
        list_.add({g.x, g.y, size, size, 0, 0.8f * q, 0, 0});
    }
}

void FrameBuilder::rings(Particles& p, const Motion& m) {
    p.stepSplashes(m);
    list_.open(Group::ring);
    for (const Splash& s : p.splashes) {
        const float f = s.age / s.life;
        // The ring grows from 0.25 to 1.25 of r over its life while its opacity falls from 0.34 to
        // nothing.
        const float R = (f + 0.25f) * s.r;
        list_.add({s.x, s.y, 2 * R + 2, 0.6f * R + 2, 0, 0.34f * (1 - f) * (1 - f), 0, 0});
    }
}

void FrameBuilder::flakes(Particles& p, std::vector<Flake>& flakes, bool near, const Motion& m) {
    const float sc = m.field.sc;
    if (isLeafy(m.kind)) {
        const bool petals = m.kind == FallKind::petals;
        for (Flake& f : flakes) {
            const Flutter state = p.flutter(f, near, m);
            if (state == Flutter::hidden) continue;
            const float base = near ? (petals ? 12 * f.z + 13.6f : 22.4f * f.z + 28)
                                    : (petals ? 5.6f * f.z + 4 : 12 * f.z + 8.8f);
            const float g = 1.4f * sc * base;
            if (state == Flutter::lying) {
                list_.add({f.x, f.y, 0.95f * g, 0.4f * g, f.landRot,
                           0.92f * std::min(f.land / 1.2f, 1.0f), cellOf(f.c), 0.62f});
                continue;
            }
            // The width follows the turn of phi but keeps at least 0.14 of g, so an edge-on leaf
            // stays visible. The back is shaded darker than the front: a cosine of -0.5 gives half
            // the width and a shade of 0.63.
            const float co = std::cos(f.phi);
            const float b = f.sfreq * m.t + f.sph;
            const float k = petals ? 1.4f : 1.0f;
            const float shade = co >= 0 ? 0.86f + 0.24f * co : 0.52f + 0.22f * std::abs(co);
            list_.add({f.x, f.y, std::max(std::abs(co), 0.14f) * g, g,
                       f.base + 0.55f * k * std::sin(b + 0.8f), 0.92f, cellOf(f.c), shade});
        }
        return;
    }
    const float Z = sizeFactor(m.kind);
    const bool snow = m.kind == FallKind::snow;
    const bool rain = m.kind == FallKind::rain;
    Inst inst;
    for (Flake& f : flakes) {
        float size, a;
        if (near) {
            p.moveNear(f, m);
            size = (26 * f.z + 16) * sc * Z;
            a = 0.32f * f.z + 0.3f;
        } else {
            p.moveFar(f, m);
            // Keeps far flakes from shrinking away: z = 0 still gives d = 0.35, a snow size of
            // 7.74 before scaling, against 13.2 at z = 1.
            const float d = 0.65f * f.z + 0.35f;
            size = (snow ? 8.4f * d + 4.8f : 7 * d + 4) * sc * Z * (rain ? 1.6f : 1.0f);
            a = snow ? 0.38f * d + 0.6f : 0.4f * d + 0.5f;
        }
        if (dropInstance(f.x, f.y, f.z, f.c, f.ph, size, a, m, inst)) list_.add(inst);
    }
}

void FrameBuilder::foreground(const Motion& m, const FrameLook& look) {
    list_.open(Group::fg);
    if (!look.foreground) return;
    const float W = m.field.W;
    const float k = W / look.fgSize.x;
    const float h = look.fgSize.y * k;
    // Spans the full width, with the picture's lowest 120 rows below the bottom edge: 2000 x 600
    // on a width of 1000 gives k = 0.5 and h = 300, of which 60 hang below.
    list_.add({W / 2, m.field.H - h + 120 * k + h / 2, W, h, 0, 1, 0, 0});
}

void FrameBuilder::lights(const Particles& p, const Motion& m) {
    list_.open(Group::bokeh);
    for (const Bokeh& b : p.bokeh) {
        list_.add({b.x, b.y, 2 * b.r, 2 * b.r, 0, b.a * (0.8f + 0.2f * std::sin(b.ph + 0.8f * m.t)),
                   0, 0});
    }
}

}  // namespace nivora
