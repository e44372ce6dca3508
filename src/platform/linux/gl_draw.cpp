/*
 * Turns descriptions of samplers, textures and draws into OpenGL calls on whichever context is
 * current. The functions keep no state of their own but do change the context's bindings: a new
 * texture or framebuffer stays bound, and a copy leaves its destination bound for the drawing that
 * follows. issueDraw sets program, blending, textures and vertex attributes from its record, so a
 * draw takes none of these from the one before. The framebuffer and viewport are the caller's to
 * set first.
 */
#include "platform/linux/gl_draw.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/gpu_frame.hpp"
#include "platform/linux/gl_program.hpp"

namespace nivora {
namespace {

void applyBlend(Blend blend) {
    if (blend == Blend::none) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    // The source factor of one expects colour already multiplied by alpha: at alpha 0.25, `over`
    // keeps 0.75 of what lies beneath. The remaining mode simply adds.
    glBlendFunc(GL_ONE, blend == Blend::over ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
}

int mipLevels(int width, int height) {
    // A 640x480 texture gets 10 levels, since log2(640) is about 9.3; the last one is 1x1.
    return 1 + static_cast<int>(std::floor(std::log2(std::max(width, height))));
}

}  // namespace

unsigned makeSampler(const Sampler& desc) {
    GLuint sampler = 0;
    glGenSamplers(1, &sampler);
    const GLint wrap = desc.wrap == Wrap::mirror ? GL_MIRRORED_REPEAT : GL_CLAMP_TO_EDGE;
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER,
                        desc.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    return sampler;
}

unsigned makeTextureObject(const TextureDesc& desc, const std::uint8_t* bytes, unsigned& error) {
    const bool single = desc.format == PixelFormat::r8;
    const GLint internal = single ? GL_R8 : GL_RGBA8;
    const GLenum format = single ? GL_RED : desc.format == PixelFormat::bgra8 ? GL_BGRA : GL_RGBA;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const int levels = desc.mipmapped ? mipLevels(desc.width, desc.height) : 1;
    // Without this limit a single-level texture read through a mipmap filter would count as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    for (int level = 0; level < levels; ++level) {
        // Only the base level takes the bytes; smaller ones get storage alone, to be filled by
        // generating mipmaps. The shorter side stops at 1: 480 >> 9 is 0.
        glTexImage2D(GL_TEXTURE_2D, level, internal, std::max(1, desc.width >> level),
                     std::max(1, desc.height >> level), 0, format, GL_UNSIGNED_BYTE,
                     level == 0 ? bytes : nullptr);
    }
    error = glGetError();
    for (GLenum more = error; more != GL_NO_ERROR;) more = glGetError();
    if (error == GL_NO_ERROR) return texture;
    glDeleteTextures(1, &texture);
    return 0;
}

unsigned makeFramebuffer(unsigned texture) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return framebuffer;
    glDeleteFramebuffers(1, &framebuffer);
    return 0;
}

void copyFramebuffer(unsigned from, unsigned into, int width, int height, bool flip) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into);
    // Swapped destination edges mirror the rows: at height 600, source row 0 lands in row 599.
    const int top = flip ? height : 0, bottom = flip ? 0 : height;
    glBlitFramebuffer(0, 0, width, height, 0, top, width, bottom, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, into);
}

void issueDraw(const GlDraw& d) {
    glUseProgram(d.program);
    // The value goes to the program in use, so this must follow glUseProgram.
    if (d.flipLocation >= 0) glUniform1f(d.flipLocation, d.flip);
    applyBlend(d.blend);
    // std140 rounds a block's size up to 16 bytes; the record's slot has room for that.
    if (d.uniformBuffer)
        glBindBufferRange(GL_UNIFORM_BUFFER, d.uniformSlot, d.uniformBuffer,
                          static_cast<GLintptr>(d.uniformOffset),
                          static_cast<GLsizeiptr>((d.uniformBytes + 15) / 16 * 16));
    for (std::size_t slot = 0; slot < textureSlots; ++slot) {
        glActiveTexture(GL_TEXTURE0 + slot);
        glBindTexture(GL_TEXTURE_2D, d.textures[slot]);
        glBindSampler(slot, d.samplers[slot]);
    }
    // Code that binds a texture without choosing a unit, such as makeTextureObject, relies on unit
    // 0.
    glActiveTexture(GL_TEXTURE0);

    if (!d.instanceBuffer) {
        // The vertex array remembers attributes enabled by an earlier instanced draw.
        glDisableVertexAttribArray(instanceLocationA);
        glDisableVertexAttribArray(instanceLocationB);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(d.vertexCount));
        return;
    }
    // glVertexAttribPointer records the buffer bound at that moment, so binding comes first. The
    // start offset goes into the pointers because OpenGL 3.3 draws have no base instance.
    glBindBuffer(GL_ARRAY_BUFFER, d.instanceBuffer);
    for (GLuint location : {instanceLocationA, instanceLocationB}) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(
            location, 4, GL_FLOAT, GL_FALSE, instanceBytes,
            reinterpret_cast<const void*>(d.instanceOffset + (location - instanceLocationA) * 16));
        glVertexAttribDivisor(location, 1);
    }
    glDrawArraysInstanced(GL_TRIANGLES, 0, static_cast<GLsizei>(d.vertexCount),
                          static_cast<GLsizei>(d.instanceCount));
}

}  // namespace nivora
