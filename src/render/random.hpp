#pragma once
// The two random sources of the particles.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>

namespace nivora {

// The seeded generator: the same seed always gives the same layout of flakes and lights.
class SeededRandom {
  public:
    explicit SeededRandom(std::int64_t seed) : s_(seed) {}
    // The next value in (0, 1).
    float next() {
        s_ = (s_ * 16807) % 2147483647;
        return static_cast<float>(static_cast<double>(s_) / 2147483648.0);
    }

  private:
    std::int64_t s_;
};

// The uniform source for gusts, bursts, splashes and respawns.
class UniformRandom {
  public:
    // A value in [0, a).
    float rnd(float a) {
        const double u = static_cast<double>(engine_() - engine_.min()) /
                         static_cast<double>(engine_.max() - engine_.min() + 1);
        return std::min(static_cast<float>(u * a), std::nextafter(a, 0.0f));
    }

  private:
    std::minstd_rand engine_{std::random_device{}()};
};

}  // namespace nivora
