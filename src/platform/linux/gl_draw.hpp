#pragma once
// One draw call with every object named: what the device's frames and its warm-up thread both
// issue, so that both set the same state (a software rasteriser compiles a program's variant for
// each state it meets).
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/gpu.hpp"

namespace nivora {

struct GlDraw {
    unsigned program = 0;
    int flipLocation = -1;  // `targetFlip`, set to flip when 0 or more
    float flip = 0;
    Blend blend = Blend::none;
    std::array<unsigned, textureSlots> textures{}, samplers{};
    unsigned uniformBuffer = 0;  // 0: the program reads no record
    unsigned uniformSlot = 0;
    std::size_t uniformOffset = 0, uniformBytes = 0;
    std::uint32_t vertexCount = 3;
    unsigned instanceBuffer = 0;  // 0: a plain draw
    std::size_t instanceOffset = 0;
    std::uint32_t instanceCount = 0;
};

void issueDraw(const GlDraw& draw);

// A sampler object of this description.
unsigned makeSampler(const Sampler& desc);

// A texture of this description with its storage (and its mipmap levels); 0 with the GL error
// when the device refuses it.
unsigned makeTextureObject(const TextureDesc& desc, const std::uint8_t* bytes, unsigned& error);

// A framebuffer drawing into the texture's base level; 0 when it cannot be complete.
unsigned makeFramebuffer(unsigned texture);

// Copies one framebuffer into another of the same size, upside down when flip is set (rows count
// down in textures and up in a window): a plain copy on a software rasteriser.
void copyFramebuffer(unsigned from, unsigned into, int width, int height, bool flip);

}  // namespace nivora
