#pragma once
// The records a globe frame hands the device: sprite instances and the uniform records of its
// draws, shared byte for byte with the shader programs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gpu_frame.hpp"

namespace nivora {

struct Float2 {
    float x = 0, y = 0;
    bool operator==(const Float2&) const = default;
};

// One sprite: a quad of w x h points centred at (cx, cy) (y downwards), turned by rot.
struct Inst {
    float cx = 0, cy = 0;
    float w = 0, h = 0;
    float rot = 0;
    float alpha = 0;
    float cell = 0;  // atlas cell: column = cell mod columns, row = cell / columns
    float pad = 0;   // shade multiplier of the colour; 0 means 1
    bool operator==(const Inst&) const = default;
};

// The scene picture fitted to the target's height (plate_fs).
struct PlateU {
    Float2 res;       // target size, pixels
    Float2 plate;     // picture size, pixels
    float shift = 0;  // sideways slide, picture pixels
    float pad = 0;
    bool operator==(const PlateU&) const = default;
};

// A sprite draw (sprite_vs and the sprite fragment functions).
struct DrawU {
    Float2 res;  // screen size, points
    float cols = 1, rows = 1;
    float straight = 0;  // 1: the texture's colour is not yet multiplied by its alpha
    float p0 = 0;        // fg_fs: the foreground picture's pixel height
    float p1 = 0, p2 = 0;
    bool operator==(const DrawU&) const = default;
};

// The front layer laid over the main picture (nearcomp_fs); a reduced picture stretched over the
// drawable (upscale_fs).
struct NearU {
    Float2 res;        // target size, pixels
    float lod = 0;     // the front layer's mipmap level that shows it blurred as at full size
    float weight = 0;  // fade_fs: how much of the picture shows over what the target holds
    bool operator==(const NearU&) const = default;
};

// The glass sphere, stand, room and frosted patch (glass_fs).
struct GlassU {
    Float2 res;       // drawable, pixels
    Float2 pts;       // screen, points
    Float2 C;         // sphere centre, pixels
    Float2 baseP;     // stand reference point on the screen, pixels
    Float2 baseSize;  // stand picture, pixels
    Float2 plateC;    // reference point inside the stand picture
    Float2 tc;        // main-picture point seen at the sphere's centre, texture coordinates
    float warp = 0, rim = 0, chroma = 0, refl = 0, mag = 0;
    float time = 0;
    float frostOn = 0, frost = 0;
    float fxOn = 0;
    float lod = 0;
    float R = 0;    // sphere radius, pixels
    float Tpx = 0;  // main-picture stretch seen across the sphere, pixels
    float zoomMode = 0;
    float baseS = 0;  // stand picture scale
    float p0 = 0, p1 = 0;
    bool operator==(const GlassU&) const = default;
};

static_assert(sizeof(Float2) == 8);
static_assert(sizeof(Inst) == instanceBytes && offsetof(Inst, rot) == 16 &&
              offsetof(Inst, pad) == 28);
static_assert(sizeof(PlateU) == 24 && offsetof(PlateU, shift) == 16);
static_assert(sizeof(DrawU) == 32 && offsetof(DrawU, cols) == 8 && offsetof(DrawU, p0) == 20);
static_assert(sizeof(NearU) == 16);
static_assert(sizeof(GlassU) == 120);
static_assert(offsetof(GlassU, tc) == 48 && offsetof(GlassU, warp) == 56);
static_assert(offsetof(GlassU, time) == 76 && offsetof(GlassU, lod) == 92);
static_assert(offsetof(GlassU, R) == 96 && offsetof(GlassU, baseS) == 108);
static_assert(offsetof(GlassU, p1) == 116);

// Binding slots of the uniform blocks: DrawU at 1 (vertex and fragment); PlateU, NearU and GlassU
// at 0 (fragment).
constexpr unsigned drawSlot = 1;
constexpr unsigned fragmentSlot = 0;

// The uniform blocks of the globe's source, as every pipeline is told them.
inline std::vector<UniformBlock> globeUniformBlocks() {
    return {{"DrawU", drawSlot},
            {"PlateU", fragmentSlot},
            {"NearU", fragmentSlot},
            {"GlassU", fragmentSlot}};
}

}  // namespace nivora
