#pragma once
// Everything that moves inside the globe: records, their making and their motion. Screen points,
// x to the right, y downwards; seconds; radians.
#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "render/random.hpp"

namespace nivora {

enum class FallKind { snow, rain, leaves, petals, glitter, bubbles, none, other };

FallKind fallKindOf(std::string_view kind);
inline bool isLeafy(FallKind k) {
    return k == FallKind::leaves || k == FallKind::petals;
}
// 1 downwards, -1 upwards (bubbles rise).
inline float fallDirection(FallKind k) {
    return k == FallKind::bubbles ? -1.0f : 1.0f;
}

// The sine and cosine of a record's fixed phase, kept with it so that a frame's sway of
// sin(w t + ph) costs two products: sin(w t) cos ph + cos(w t) sin ph.
struct Phase {
    float sin = 0, cos = 1;
    static Phase of(float ph) { return {std::sin(ph), std::cos(ph)}; }
    bool operator==(const Phase&) const = default;
};

// sin(w t) and cos(w t) of one frame.
struct Wave {
    float sin = 0, cos = 1;
    static Wave at(float angle) { return {std::sin(angle), std::cos(angle)}; }
    // sin(w t + ph).
    float shifted(const Phase& p) const { return sin * p.cos + cos * p.sin; }
};

// The screen the particles live on.
struct Field {
    float W = 0, H = 0;
    float sc = 1;  // particle size scale
    // The screen's area relative to 1440 x 900 points.
    float area() const { return W * H / 1296000.0f; }
};

struct Flake {
    float x = 0, y = 0;
    float z = 0;  // depth 0...1, larger is nearer
    int c = 1;    // atlas cell 1...7
    float ph = 0, rot = 0, vr = 0;
    // Leafy kinds only.
    float phi = 0, wphi = 0, sph = 0, sfreq = 0, samp = 0;
    float land = 0;  // seconds left lying; 0 while falling
    float landRot = 0, base = 0;
    Phase phase;  // of ph
    bool operator==(const Flake&) const = default;
};

struct Burst {
    float x = 0, y = 0, vx = 0, vy = 0, z = 0, rot = 0, vr = 0;
    int c = 1;
    float ph = 0, age = 0, life = 0;
    bool big = false;
    Phase phase;  // of ph
};

struct Splash {
    float x = 0, y = 0, age = 0, life = 0, r = 0;
};

struct Glit {
    float x = 0, y = 0, ph = 0, r = 0;
    Phase phase;  // of ph
    bool operator==(const Glit&) const = default;
};

struct Bokeh {
    float x = 0, y = 0, r = 0, a = 0, ph = 0;
};

// What moves the particles in one frame.
struct Motion {
    Field field;
    FallKind kind = FallKind::snow;
    float fdir = 1;
    float dt = 0, t = 0;
    float gust = 0;
    float amount = 0;
    float fallSpd = 1;
    float speed = 1;      // fall speed factor of the kind and the setting
    float rainDrift = 0;  // sideways wind of the rain, points a second
    float rainLean = 0;   // how much of that wind the drops take
    float boost = 0;      // fall speed from the amount, flattening above 1.8
    bool fallsOn = false;
    float burstEaseX = 0, burstEaseY = 0;        // per-frame easing of burst velocities
    Wave farSway, nearSway, sparkle, burstSway;  // at 0.6 t, 0.5 t, 1.7 t and 1.3 t

    static Motion make(const Field& field, FallKind kind, float amount, float fallSpd, float dt,
                       float t, float gust);
};

enum class Flutter { falling, lying, hidden };

// Steps every record in order and drops those for which step answers false, keeping the order.
template <class T, class Step>
void stepAndKeep(std::vector<T>& items, Step step) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!step(items[i])) continue;
        if (kept != i) items[kept] = items[i];
        ++kept;
    }
    items.resize(kept);
}

class Particles {
  public:
    static constexpr std::size_t maxBursts = 7000;

    std::vector<Flake> small, big;
    std::vector<Burst> burst;
    std::vector<Splash> splashes;
    std::vector<Glit> glit;
    std::vector<Bokeh> bokeh;
    float gust = 0;
    float gustT = 25;
    UniformRandom random;

    Particles();

    // The far and near flakes and the glints, always the same for a field, kind and amount.
    void initFlakes(const Field& field, FallKind kind, float amount, bool glints);
    // The ten out-of-focus lights.
    void makeBokeh(const Field& field);
    // Flakes thrown up against the fall direction from everywhere on the screen.
    void spawnBurst(const Field& field, float fdir, float amount);

    void stepGust(float dt);
    // Spawns and ages the rain splashes; other kinds drop them.
    void stepSplashes(const Motion& m);
    // Moves one burst; false when it has ended or left the screen.
    bool moveBurst(Burst& b, const Motion& m) const;
    void moveFar(Flake& f, const Motion& m);
    void moveNear(Flake& f, const Motion& m);
    // The leaf flutter, with landing, lying and respawn.
    Flutter flutter(Flake& f, bool near, const Motion& m);

  private:
    void wrap(Flake& f, const Motion& m);
};

}  // namespace nivora
