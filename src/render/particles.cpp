/*
 * Fills and moves the drifting particles: flakes, bursts, splashes, glints and soft lights.
 * initFlakes and makeBokeh rebuild their lists from fixed seeds, so equal arguments give equal
 * layouts, while spawnBurst and the per-step code draw from the shared `random` member, where the
 * order of calls changes what follows. Motion::make gathers the values common to one step, and the
 * movers read those together with each particle's own state. They take the gust from Motion, so
 * one made before stepGust does not follow the change.
 */
#include "render/particles.hpp"

#include <algorithm>
#include <cmath>

namespace nivora {
namespace {

constexpr std::size_t kGlints = 320;
constexpr std::size_t kLights = 10;

struct Density {
    float far, near;
};

Density densityOf(FallKind k) {
    switch (k) {
        case FallKind::snow:
            return {330, 32};
        case FallKind::rain:
            return {255, 16};
        case FallKind::leaves:
        case FallKind::petals:
            return {82.5f, 16};
        default:
            return {150, 16};
    }
}

// Halves round up, so 82.5 becomes 83. The clamp at 0 comes before the cast because a negative
// value cannot be converted to an unsigned count.
std::size_t countOf(double perArea, double amount, double area) {
    if (amount <= 0) return 0;
    return static_cast<std::size_t>(std::max(0.0, std::round(perArea * amount * area)));
}

Flake newFlake(SeededRandom& g, const Field& field, FallKind kind, bool near) {
    const bool leafy = isLeafy(kind);
    const bool petals = kind == FallKind::petals;
    float u[15];
    // All draws are made up front, 7 or 15 per flake, so the sequence does not depend on `near`.
    // Entries from u[7] on stay unset for kinds that are not leafy and must not be read before the
    // early return below.
    for (int i = 0, n = leafy ? 15 : 7; i < n; ++i) u[i] = g.next();

    Flake f;
    f.x = field.W * u[0];
    f.z = u[2];
    f.c = 1 + static_cast<int>(std::floor(7 * u[3]));
    f.ph = 6 * u[4];
    // The movers sway by `phase` but feed `ph` itself to the gust's sine, so the two must be set
    // together.
    f.phase = Phase::of(f.ph);
    f.rot = 6.3f * u[5];
    f.vr = 3 * (u[6] - 0.5f);
    if (!leafy) {
        f.y = field.H * u[1];
        f.wphi = 2;
        f.sfreq = 1.5f;
        f.samp = 60;
        return f;
    }
    // The same depth and ground height as in flutter(); keep the formulas in step. Scaling by u[7]
    // starts the flake somewhere above its own ground line.
    const float zz = near ? 0.8f + 0.2f * u[2] : u[2];
    f.y = field.H * u[7] * (0.64f + 0.34f * zz);
    f.phi = 6.3f * u[8];
    const float turn = petals ? 2.5f + 2.5f * u[9] : 1.2f + 2 * u[9];
    f.wphi = u[10] < 0.5f ? -turn : turn;
    f.sph = 6.3f * u[11];
    f.sfreq = petals ? 1.6f + 1.4f * u[12] : 1 + 1.2f * u[12];
    f.samp = petals ? 35 + 45 * u[13] : 45 + 65 * u[13];
    f.base = 1.2f * (u[14] - 0.5f);
    return f;
}

}  // namespace

// The match is exact, including case. Unknown text gives `other`, which falls like an ordinary
// kind, and not `none`.
FallKind fallKindOf(std::string_view kind) {
    if (kind == "snow") return FallKind::snow;
    if (kind == "rain") return FallKind::rain;
    if (kind == "leaves") return FallKind::leaves;
    if (kind == "petals") return FallKind::petals;
    if (kind == "glitter") return FallKind::glitter;
    if (kind == "bubbles") return FallKind::bubbles;
    if (kind == "none") return FallKind::none;
    return FallKind::other;
}

Motion Motion::make(const Field& field, FallKind kind, float amount, float fallSpd, float dt,
                    float t, float gust) {
    Motion m;
    m.field = field;
    m.kind = kind;
    m.fdir = fallDirection(kind);
    m.dt = dt;
    m.t = t;
    m.gust = gust;
    m.amount = amount;
    m.fallSpd = fallSpd;
    const bool rain = kind == FallKind::rain;
    m.speed = (rain                        ? 12.0f
               : kind == FallKind::glitter ? 0.45f
               : kind == FallKind::bubbles ? 0.9f
                                           : 1.0f) *
              fallSpd;
    // The movers multiply drift by lean: at fallSpd 1 the speed is 12 and the lean 4.8, so rain
    // slides sideways at -336 x sc per second.
    m.rainDrift = rain ? -70 * field.sc : 0;
    m.rainLean = rain ? 0.4f * m.speed : 0;
    // Linear up to 1.8, then flattened, with both branches meeting there: an amount of 3.6 gives
    // about 2.22.
    m.boost = amount <= 1.8f ? amount : 1.8f * std::pow(amount / 1.8f, 0.3f);
    m.fallsOn = amount > 0 && kind != FallKind::none;
    // The share of the remaining velocity gap closed in this step. The exponential makes two half
    // steps equal one whole step, and the share stays below 1, so a long step cannot overshoot.
    m.burstEaseX = 1 - std::exp(-1.1f * dt);
    m.burstEaseY = 1 - std::exp(-1.4f * dt);
    m.farSway = Wave::at(0.6f * t);
    m.nearSway = Wave::at(0.5f * t);
    m.sparkle = Wave::at(1.7f * t);
    m.burstSway = Wave::at(1.3f * t);
    return m;
}

Particles::Particles() {
    burst.reserve(maxBursts);
}

// Small flakes, big flakes and glints draw from one generator in that order, so a different kind
// or amount also moves the glints. Live burst pieces are left alone.
void Particles::initFlakes(const Field& field, FallKind kind, float amount, bool glints) {
    SeededRandom g(31);
    small.clear();
    big.clear();
    glit.clear();
    splashes.clear();
    const Density d = densityOf(kind);
    const std::size_t nSmall = countOf(d.far, amount, field.area());
    const std::size_t nBig = countOf(d.near, amount, field.area());
    small.reserve(nSmall);
    big.reserve(nBig);
    for (std::size_t i = 0; i < nSmall; ++i) small.push_back(newFlake(g, field, kind, false));
    for (std::size_t i = 0; i < nBig; ++i) big.push_back(newFlake(g, field, kind, true));
    if (!glints) return;
    glit.reserve(kGlints);
    for (std::size_t i = 0; i < kGlints; ++i) {
        Glit s;
        s.x = field.W * g.next();
        s.y = field.H * (0.27f + 0.72f * g.next());
        s.ph = 6 * g.next();
        s.phase = Phase::of(s.ph);
        s.r = 0.6f + 1.2f * g.next();
        glit.push_back(s);
    }
}

void Particles::makeBokeh(const Field& field) {
    SeededRandom g(77);
    bokeh.clear();
    for (std::size_t i = 0; i < kLights; ++i) {
        Bokeh b;
        b.x = field.W * g.next();
        b.y = field.H * (0.55f + 0.45f * g.next());
        b.r = field.sc * (14 + 30 * g.next());
        b.a = 0.08f + 0.12f * g.next();
        b.ph = 6 * g.next();
        bokeh.push_back(b);
    }
}

void Particles::spawnBurst(const Field& field, float fdir, float amount) {
    const float k = field.area() * std::clamp(amount, 0.6f, 1.3f);
    // At area 1 and amount 1 this asks for 2400 middle and 260 near pieces. Near ones come last,
    // so they are the first to be dropped when the list reaches maxBursts.
    const long nMid = std::lround(2400 * k);
    const long nNear = std::lround(260 * k);
    for (long i = 0; i < nMid + nNear && burst.size() < maxBursts; ++i) {
        Burst b;
        b.x = random.rnd(field.W);
        b.y = random.rnd(field.H);
        const float a = random.rnd(1);
        const float c = random.rnd(1);
        b.vx = 300 * (c - 0.5f);
        // Thrown against the fall direction; moveBurst then eases the piece into falling. The draw
        // `a` is also its depth, so pieces with a larger z tend to start faster.
        b.vy = -fdir * (random.rnd(320) + 60) * (a + 0.5f);
        b.z = a;
        b.rot = random.rnd(6.3f);
        b.vr = 5 * (random.rnd(1) - 0.5f);
        b.c = 1 + static_cast<int>(std::floor(random.rnd(7)));
        b.ph = random.rnd(6);
        b.phase = Phase::of(b.ph);
        b.life = 9 + random.rnd(9);
        b.big = i >= nMid;
        burst.push_back(b);
    }
}

void Particles::stepGust(float dt) {
    gustT -= dt;
    if (gustT <= 0) {
        // max keeps a stronger gust already blowing. From 0.7, the decay below takes two seconds
        // to reach zero.
        gust = std::max(gust, 0.7f);
        gustT = 50 + random.rnd(40);
    }
    gust = std::max(0.0f, gust - 0.35f * dt);
}

void Particles::stepSplashes(const Motion& m) {
    if (m.kind != FallKind::rain || m.amount <= 0) {
        splashes.clear();
        return;
    }
    const Field& f = m.field;
    // The chance of one new splash in this step: 0.3 for a step of 1/60 s at amount 1 and area 1.
    // A step adds at most one.
    if (random.rnd(1) < 18 * m.dt * m.amount * f.area()) {
        Splash s;
        s.x = random.rnd(f.W);
        s.y = f.H * (0.5f + 0.48f * random.rnd(1));
        s.life = 0.45f + random.rnd(0.25f);
        s.r = f.sc * (5 + random.rnd(9));
        splashes.push_back(s);
    }
    stepAndKeep(splashes, [&](Splash& s) {
        s.age += m.dt;
        return s.age <= s.life;
    });
}

// Returns false once the piece has outlived its life or left the field vertically; sideways it may
// drift out without ending.
bool Particles::moveBurst(Burst& b, const Motion& m) const {
    b.age += m.dt;
    b.rot += b.vr * m.dt;
    if (b.age > b.life) return false;
    const float sc = m.field.sc;
    const float S = b.big ? sc * (36 * b.z + 30) : sc * (32 * b.z + 20);
    b.vx += (30 * m.burstSway.shifted(b.phase) - b.vx) * m.burstEaseX;
    b.vy += (m.fdir * S - b.vy) * m.burstEaseY;
    b.x += b.vx * m.dt;
    b.y += b.vy * m.dt;
    return b.y >= -30 && b.y <= m.field.H + 30;
}

void Particles::moveFar(Flake& f, const Motion& m) {
    const float d = 0.65f * f.z + 0.35f;
    const float sway = m.kind == FallKind::rain ? 0 : 8;
    // The gust term ignores fdir and pushes towards smaller y. At z = 1 a gust of 0.7 takes away
    // 105 per second.
    f.y += m.field.sc * (28 * d + 16) * m.fdir * m.dt * m.boost * m.speed -
           (80 * d + 70) * m.gust * m.dt;
    f.x += (m.rainLean * m.rainDrift + 4) * m.dt + sway * m.farSway.shifted(f.phase) * m.dt;
    if (m.gust > 0) f.x += 90 * m.gust * m.dt * std::sin(2 * m.t + 3 * f.ph);
    f.rot += f.vr * m.dt;
    wrap(f, m);
}

void Particles::moveNear(Flake& f, const Motion& m) {
    const float sway = m.kind == FallKind::rain ? 0 : 12;
    f.y += m.field.sc * (30 * f.z + 24) * m.fdir * m.dt * m.boost * m.speed -
           (90 * f.z + 90) * m.gust * m.dt;
    f.x += (m.rainLean * m.rainDrift + 6) * m.dt + sway * m.nearSway.shifted(f.phase) * m.dt;
    if (m.gust > 0) f.x += 110 * m.gust * m.dt * std::sin(2 * m.t + 3 * f.ph);
    f.rot += f.vr * m.dt;
    wrap(f, m);
}

// A flake leaving at the end of its fall re-enters at a new random x; one blown back past its
// entry edge keeps its x. The entry edge's limit lies 10 beyond the re-entry point, so a slight
// push back does not send a fresh flake across the field.
void Particles::wrap(Flake& f, const Motion& m) {
    const float W = m.field.W, H = m.field.H;
    if (m.fdir > 0) {
        if (f.y > H + 40) {
            f.y = -40;
            f.x = random.rnd(W);
        } else if (f.y < -50) {
            f.y = H + 40;
        }
    } else {
        if (f.y < -40) {
            f.y = H + 40;
            f.x = random.rnd(W);
        }
        if (f.y > H + 50) f.y = -40;
    }
    if (f.x > W + 40) {
        f.x = -40;
    } else if (f.x < -40) {
        f.x = W + 40;
    }
}

// A positive `land` is the time left on the ground and marks the flake as lying. The steps in
// which it lands or restarts from above return `hidden`.
Flutter Particles::flutter(Flake& f, bool near, const Motion& m) {
    const float W = m.field.W, H = m.field.H, sc = m.field.sc;
    if (f.land > 0) {
        f.land -= m.dt;
        if (f.land > 0) return Flutter::lying;
        f.land = 0;
        f.y = -40 - random.rnd(160);
        f.x = random.rnd(W);
        f.phi = random.rnd(6.3f);
        return Flutter::hidden;
    }
    const float d = near ? 0.8f + 0.2f * f.z : f.z;
    const float ground = H * (0.64f + 0.34f * d);
    f.phi += f.wphi * m.dt;
    // Runs from 0 to 1 as the leaf turns, which varies its fall factor between 0.55 and 1.5.
    const float turn = 1 - std::abs(std::cos(f.phi));
    const float F = m.kind == FallKind::petals ? 14 * d + 20 : 24 * d + 30;
    f.y += (0.55f + 0.95f * turn) * m.fallSpd * m.amount * sc * F * m.dt -
           (70 * d + 60) * m.gust * m.dt;
    const float b = f.sfreq * m.t + f.sph;
    // The cosine drives velocity, so the swing is samp x sc / sfreq to each side: 45 at 1.5 and sc
    // 1 gives 30. The added 6 is a steady drift.
    f.x += (f.samp * sc * std::cos(b) + 6) * m.dt;
    if (m.gust > 0) f.x += 100 * m.gust * m.dt * std::sin(3 * f.ph + 2 * m.t);
    if (f.x > W + 60) {
        f.x = -60;
    } else if (f.x < -60) {
        f.x = W + 60;
    }
    // Stops a gust from carrying the leaf ever higher, which would delay its return.
    if (f.y < -200) {
        f.y = -200;
    } else if (f.y >= ground) {
        f.y = ground;
        f.land = 6 + random.rnd(6);
        f.landRot = random.rnd(6.28f);
        return Flutter::hidden;
    }
    return Flutter::falling;
}

}  // namespace nivora
