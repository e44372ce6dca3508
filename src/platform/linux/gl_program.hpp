#pragma once
// Compiling one source text into GL programs, one per pair of entry functions, to the
// conventions the device port describes.
#include <string>
#include <string_view>
#include <vector>

#include "platform/gpu.hpp"

namespace nivora {

// Compiles both stages with an empty main(): every function of the source is checked.
// The compiler's log when it fails.
Expected<> checkShaderSource(std::string_view source);

// The program of a pipeline: its vertex and fragment functions with its defines in front of both
// stages, its uniform blocks bound to their slots and its samplers to texture units 0 to 3.
Expected<unsigned> linkProgram(std::string_view source, const PipelineDesc& desc);

// Instance attributes: cx, cy, w, h at location 0; rot, alpha, cell, pad at location 1.
constexpr unsigned instanceLocationA = 0;
constexpr unsigned instanceLocationB = 1;

}  // namespace nivora
