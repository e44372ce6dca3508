#pragma once
// The globe's GPU programs: one GLSL 3.30 core source holding every vertex and fragment
// function. A program is compiled from it per pipeline, with the stage and the entry function
// chosen by the lines put in front of it (see stagePrelude).
#include <string>
#include <string_view>
#include <vector>

#include "render/frame_plan.hpp"

namespace nivora {

extern const std::string_view globeShaderSource;

enum class ShaderStage { vertex, fragment };

// "#version 330 core" and the defines that make `function` the stage's main(); with no function
// the stage compiles with an empty main(), which checks every function of the stage.
std::string stagePrelude(ShaderStage stage, std::string_view function);

// The three modes of glass_fs, read from its record. A program built with glassModeDefines in
// its prelude has them fixed and does none of the work of the modes that are off.
struct GlassModes {
    bool zoom = false, fx = false, frost = false;
    int index() const { return int(zoom) | int(fx) << 1 | int(frost) << 2; }
};
GlassModes glassModes(const GlassU& record);
std::string glassModeDefines(GlassModes modes);
constexpr std::string_view glassFunction = "glass_fs";

// How a texture slot is read; GLSL 3.30 keeps sampler state outside the source.
enum class SamplerKind {
    linClamp,   // linear, linear mipmaps, clamp to edge
    linMirror,  // linear, linear mipmaps, mirrored repeat
    spSmp,      // linear, base level, clamp to edge
    roomSmp,    // linear, base level, clamp to edge
};

// The sampler of each texture slot the fragment function reads, slot 0 first.
std::vector<SamplerKind> fragmentSamplers(std::string_view fragmentFunction);

// Uniform block binding points: DrawU at 1; PlateU, the front layer's size and GlassU at 0.
constexpr unsigned drawBinding = 1;
constexpr unsigned fragmentDataBinding = 0;
// Instance attributes: cx, cy, w, h at location 0; rot, alpha, cell, pad at location 1.
constexpr unsigned instanceLocationA = 0;
constexpr unsigned instanceLocationB = 1;

}  // namespace nivora
