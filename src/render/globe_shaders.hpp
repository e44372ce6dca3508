#pragma once
// The globe's GPU programs: one GLSL 3.30 core source holding every vertex and fragment
// function, written to the device's conventions (platform/gpu.hpp).
#include <array>
#include <string_view>
#include <vector>

#include "render/globe_records.hpp"

namespace nivora {

extern const std::string_view globeShaderSource;

// The three modes of glass_fs, read from its record. A program variant built with
// glassModeDefines has them fixed and does none of the work of the modes that are off.
struct GlassModes {
    bool zoom = false, fx = false, frost = false;
    int index() const { return int(zoom) | int(fx) << 1 | int(frost) << 2; }
};
GlassModes glassModes(const GlassU& record);
std::vector<Define> glassModeDefines(GlassModes modes);
constexpr std::string_view glassFunction = "glass_fs";

// How the fragment function reads each texture slot, slot 0 first.
std::array<Sampler, textureSlots> fragmentSamplers(std::string_view fragmentFunction);

// A pipeline of two functions of the source, with their samplers and uniform blocks.
PipelineDesc globePipeline(std::string_view vertex, std::string_view fragment, Blend blend);

}  // namespace nivora
