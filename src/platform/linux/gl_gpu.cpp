#include "platform/linux/gl_gpu.hpp"

#include <epoxy/gl.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/linux/gl_program.hpp"

namespace nivora {
namespace {

constexpr std::size_t maxDrawsPerFrame = FramePlan::maxPasses * Pass::maxDraws;
constexpr GLuint64 waitForever = ~GLuint64{0};

std::string glErrorText(GLenum error) {
    switch (error) {
        case GL_OUT_OF_MEMORY:
            return "out of memory";
        case GL_INVALID_VALUE:
            return "invalid value";
        case GL_INVALID_OPERATION:
            return "invalid operation";
        case GL_INVALID_ENUM:
            return "invalid enum";
        case GL_INVALID_FRAMEBUFFER_OPERATION:
            return "incomplete framebuffer";
        default: {
            char text[32];
            std::snprintf(text, sizeof text, "GL error 0x%04x", error);
            return text;
        }
    }
}

// The first error since the last call, or 0; drains the rest.
GLenum takeError() {
    GLenum first = glGetError();
    for (GLenum more = first; more != GL_NO_ERROR;) more = glGetError();
    return first;
}

GLuint makeSampler(const Sampler& desc) {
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

int mipLevels(int width, int height) {
    return 1 + static_cast<int>(std::floor(std::log2(std::max(width, height))));
}

void applyBlend(Blend blend) {
    if (blend == Blend::none) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, blend == Blend::over ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
}

}  // namespace

GlGpu::GlGpu(std::unique_ptr<EglContext> context) : context_(std::move(context)) {
    context_->makeCurrent();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &uniformAlignment_);
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(framesInFlight, uniformRing_);
    // Each draw's record gets a slot of the largest record's size or more.
    uniformStride_ =
        (UniformRecord::maxBytes + uniformAlignment_ - 1) / uniformAlignment_ * uniformAlignment_;
    const std::size_t ringBytes = maxDrawsPerFrame * uniformStride_;
    for (GLuint buffer : uniformRing_) {
        glBindBuffer(GL_UNIFORM_BUFFER, buffer);
        glBufferData(GL_UNIFORM_BUFFER, ringBytes, nullptr, GL_STREAM_DRAW);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    takeError();
}

GlGpu::~GlGpu() {
    context_->makeCurrent();
    finish();
    while (!pipelines_.empty()) release(PipelineId{pipelines_.begin()->first});
    for (auto& [id, b] : buffers_) glDeleteBuffers(1, &b.name);
    for (auto& [id, t] : textures_) {
        glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteTextures(1, &t.name);
    }
    glDeleteFramebuffers(1, &drawable_.framebuffer);
    glDeleteTextures(1, &drawable_.name);
    for (auto& [desc, sampler] : samplers_) glDeleteSamplers(1, &sampler);
    glDeleteBuffers(framesInFlight, uniformRing_);
    glDeleteVertexArrays(1, &vertexArray_);
}

std::optional<GpuInfo> GlGpu::info() const {
    context_->makeCurrent();
    utsname system{};
    uname(&system);
    auto text = [](GLenum name) {
        const GLubyte* s = glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return GpuInfo{std::string(system.sysname) + " " + system.release, text(GL_RENDERER), false,
                   "OpenGL " + std::to_string(major) + "." + std::to_string(minor) + " core"};
}

void GlGpu::setDrawableSize(DrawableSize size) {
    wanted_ = size;
}

std::optional<std::string> GlGpu::compile(std::string_view source) {
    context_->makeCurrent();
    if (auto error = checkShaderSource(source)) return error;
    source_ = source;
    return std::nullopt;
}

Expected<PipelineId> GlGpu::makePipeline(const PipelineDesc& desc) {
    context_->makeCurrent();
    if (source_.empty()) return fail("no compiled source");
    LinkedProgram linked = linkProgram(source_, desc);
    if (!linked.program) return fail(linked.error);
    Pipeline pipeline{linked.program, glGetUniformLocation(linked.program, "targetFlip"),
                      desc.blend};
    for (std::size_t slot = 0; slot < textureSlots; ++slot)
        pipeline.samplers[slot] = samplerObject(desc.samplers[slot]);
    const std::uint32_t id = nextId_++;
    pipelines_[id] = pipeline;
    return PipelineId{id};
}

unsigned GlGpu::samplerObject(const Sampler& sampler) {
    auto [it, made] = samplers_.try_emplace(sampler, 0);
    if (made) it->second = makeSampler(sampler);
    return it->second;
}

Expected<BufferId> GlGpu::makeBuffer(std::size_t bytes) {
    context_->makeCurrent();
    takeError();
    GLuint name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(GL_ARRAY_BUFFER, name);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    if (GLenum error = takeError(); error != GL_NO_ERROR || bytes == 0) {
        glDeleteBuffers(1, &name);
        return fail(bytes == 0 ? "empty buffer" : glErrorText(error));
    }
    const std::uint32_t id = nextId_++;
    buffers_[id] = Buffer{name, bytes};
    return BufferId{id};
}

Expected<TextureId> GlGpu::makeTexture(const TextureDesc& desc, const std::uint8_t* bytes) {
    context_->makeCurrent();
    Expected<Texture> texture = allocate(desc, bytes);
    if (!texture) {
        return fail(std::to_string(desc.width) + "x" + std::to_string(desc.height) + ": " +
                    texture.error().text);
    }
    const std::uint32_t id = nextId_++;
    textures_[id] = *texture;
    return TextureId{id};
}

Expected<GlGpu::Texture> GlGpu::allocate(const TextureDesc& desc, const std::uint8_t* bytes) {
    if (desc.width < 1 || desc.height < 1) return fail("empty size");
    if (desc.width > maxTextureSize_ || desc.height > maxTextureSize_)
        return fail("larger than " + std::to_string(maxTextureSize_));
    takeError();
    const bool single = desc.format == PixelFormat::r8;
    const GLint internal = single ? GL_R8 : GL_RGBA8;
    const GLenum format = single ? GL_RED : desc.format == PixelFormat::bgra8 ? GL_BGRA : GL_RGBA;
    Texture texture{0, desc.width, desc.height, desc.mipmapped, 0};
    glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    const int levels = desc.mipmapped ? mipLevels(desc.width, desc.height) : 1;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    for (int level = 0; level < levels; ++level) {
        glTexImage2D(GL_TEXTURE_2D, level, internal, std::max(1, desc.width >> level),
                     std::max(1, desc.height >> level), 0, format, GL_UNSIGNED_BYTE,
                     level == 0 ? bytes : nullptr);
    }
    if (GLenum error = takeError(); error != GL_NO_ERROR) {
        glDeleteTextures(1, &texture.name);
        return fail(glErrorText(error));
    }
    return texture;
}

void GlGpu::release(PipelineId id) {
    context_->makeCurrent();
    auto it = pipelines_.find(static_cast<std::uint32_t>(id));
    if (it == pipelines_.end()) return;
    glDeleteProgram(it->second.program);
    pipelines_.erase(it);
}

void GlGpu::release(BufferId id) {
    context_->makeCurrent();
    auto it = buffers_.find(static_cast<std::uint32_t>(id));
    if (it == buffers_.end()) return;
    waitForBuffer(id);
    glDeleteBuffers(1, &it->second.name);
    buffers_.erase(it);
}

void GlGpu::release(TextureId id) {
    context_->makeCurrent();
    auto it = textures_.find(static_cast<std::uint32_t>(id));
    if (it == textures_.end()) return;
    glDeleteFramebuffers(1, &it->second.framebuffer);
    glDeleteTextures(1, &it->second.name);
    textures_.erase(it);
}

std::optional<DrawableSize> GlGpu::beginFrame() {
    context_->makeCurrent();
    retireFinished();
    while (inFlight_.size() >= framesInFlight) retireOldest();
    if (context_->hasWindow()) {
        auto [width, height] = context_->surfaceSize();
        if (width < 1 || height < 1) return std::nullopt;
        return DrawableSize{width, height};
    }
    if (wanted_.width < 1 || wanted_.height < 1) return std::nullopt;
    if (drawable_.width != wanted_.width || drawable_.height != wanted_.height) {
        glDeleteFramebuffers(1, &drawable_.framebuffer);
        glDeleteTextures(1, &drawable_.name);
        drawable_ = Texture{};
        drawn_ = false;
        auto made =
            allocate({PixelFormat::bgra8, wanted_.width, wanted_.height, false, true}, nullptr);
        if (!made) return std::nullopt;
        drawable_ = *made;
    }
    return wanted_;
}

void GlGpu::submit(const FramePlan& plan, std::function<void(const FrameStatus&)> done) {
    context_->makeCurrent();
    takeError();
    Flight flight{nullptr, plan.instanceBuffer, {}, std::move(done)};
    if (plan.present) {
        if (!runPasses(plan))
            flight.status = {FrameResult::failed, "a pass's target could not be drawn into"};
        if (context_->hasWindow()) context_->swapBuffers();
        drawn_ = true;
    }
    if (GLenum error = takeError();
        error != GL_NO_ERROR && flight.status.result != FrameResult::failed)
        flight.status = {FrameResult::failed, glErrorText(error)};
    flight.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    inFlight_.push_back(std::move(flight));
    retireFinished();
}

bool GlGpu::runPasses(const FramePlan& plan) {
    writeInstances(plan);
    const std::vector<std::size_t> offsets = writeUniforms(plan);
    auto buffer = buffers_.find(static_cast<std::uint32_t>(plan.instanceBuffer));
    const Buffer* instances = buffer == buffers_.end() ? nullptr : &buffer->second;
    bool complete = true;
    std::size_t drawIndex = 0;
    for (std::size_t p = 0; p < plan.passCount; ++p) {
        const Pass& pass = plan.passes[p];
        std::optional<Target> into = target(pass.target);
        if (!into) {
            complete = false;
            drawIndex += pass.drawCount;
            continue;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, into->framebuffer);
        glViewport(0, 0, into->width, into->height);
        if (pass.source != TextureId::none) {
            if (!copyInto(pass.source, *into)) complete = false;
        } else if (pass.load == LoadAction::clear) {
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        for (std::size_t i = 0; i < pass.drawCount; ++i)
            draw(pass.draws[i], *into, offsets[drawIndex++], instances);
        if (pass.mipmaps && pass.target != TextureId::none) {
            glBindTexture(GL_TEXTURE_2D, textures_[static_cast<std::uint32_t>(pass.target)].name);
            glGenerateMipmap(GL_TEXTURE_2D);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

std::optional<GlGpu::Target> GlGpu::target(TextureId id) {
    if (id == TextureId::none) {
        if (context_->hasWindow()) {
            auto [width, height] = context_->surfaceSize();
            return Target{0, width, height, true};
        }
        if (!drawable_.name) return std::nullopt;
    }
    Texture* texture = &drawable_;
    if (id != TextureId::none) {
        auto it = textures_.find(static_cast<std::uint32_t>(id));
        if (it == textures_.end()) return std::nullopt;
        texture = &it->second;
    }
    if (!texture->framebuffer) {
        glGenFramebuffers(1, &texture->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, texture->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture->name,
                               0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            glDeleteFramebuffers(1, &texture->framebuffer);
            texture->framebuffer = 0;
            return std::nullopt;
        }
    }
    return Target{texture->framebuffer, texture->width, texture->height, false};
}

// A framebuffer blit of the same size, which a software rasteriser does as a plain copy.
bool GlGpu::copyInto(TextureId source, const Target& into) {
    std::optional<Target> from = target(source);
    if (!from || from->width != into.width || from->height != into.height) return false;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from->framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, into.framebuffer);
    // Rows count down in textures and up in a window.
    const int top = into.rowsUp ? into.height : 0, bottom = into.rowsUp ? 0 : into.height;
    glBlitFramebuffer(0, 0, from->width, from->height, 0, top, into.width, bottom,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, into.framebuffer);
    return true;
}

void GlGpu::writeInstances(const FramePlan& plan) {
    auto it = buffers_.find(static_cast<std::uint32_t>(plan.instanceBuffer));
    if (it == buffers_.end() || !plan.instances || plan.instanceCount == 0) return;
    // Frames still reading this buffer finish first, so the copy need not synchronise.
    waitForBuffer(plan.instanceBuffer);
    const std::size_t bytes = std::min(plan.instanceCount * instanceBytes,
                                       it->second.bytes / instanceBytes * instanceBytes);
    glBindBuffer(GL_ARRAY_BUFFER, it->second.name);
    void* target = glMapBufferRange(
        GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes),
        GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (!target) return;
    std::memcpy(target, plan.instances, bytes);
    glUnmapBuffer(GL_ARRAY_BUFFER);
}

std::vector<std::size_t> GlGpu::writeUniforms(const FramePlan& plan) {
    const std::size_t stride = uniformStride_;
    std::vector<std::uint8_t> block(maxDrawsPerFrame * stride, 0);
    std::vector<std::size_t> offsets;
    for (std::size_t p = 0; p < plan.passCount; ++p) {
        for (std::size_t i = 0; i < plan.passes[p].drawCount; ++i) {
            const std::size_t offset = offsets.size() * stride;
            const UniformRecord& record = plan.passes[p].draws[i].uniforms;
            if (!record.empty()) std::memcpy(block.data() + offset, record.data(), record.size());
            offsets.push_back(offset);
        }
    }
    // Each of the three slots is reused only after beginFrame saw its frame finish.
    uniformSlot_ = (uniformSlot_ + 1) % framesInFlight;
    glBindBuffer(GL_UNIFORM_BUFFER, uniformRing_[uniformSlot_]);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(offsets.size() * stride),
                    block.data());
    return offsets;
}

void GlGpu::draw(const Draw& d, const Target& into, std::size_t uniformOffset,
                 const Buffer* instances) {
    auto it = pipelines_.find(static_cast<std::uint32_t>(d.pipeline));
    if (it == pipelines_.end()) return;
    const Pipeline& pipeline = it->second;
    glUseProgram(pipeline.program);
    if (pipeline.targetFlip >= 0)
        glUniform1f(pipeline.targetFlip, into.rowsUp ? static_cast<float>(into.height) : 0.0f);
    applyBlend(pipeline.blend);

    const UniformRecord& record = d.uniforms;
    // std140 rounds a block's size up to 16 bytes; the slot has room for that.
    if (!record.empty())
        glBindBufferRange(GL_UNIFORM_BUFFER, record.slot(), uniformRing_[uniformSlot_],
                          static_cast<GLintptr>(uniformOffset),
                          static_cast<GLsizeiptr>((record.size() + 15) / 16 * 16));

    for (std::size_t slot = 0; slot < d.textures.size(); ++slot) {
        glActiveTexture(GL_TEXTURE0 + slot);
        auto texture = textures_.find(static_cast<std::uint32_t>(d.textures[slot]));
        glBindTexture(GL_TEXTURE_2D, texture == textures_.end() ? 0 : texture->second.name);
        glBindSampler(slot, pipeline.samplers[slot]);
    }
    glActiveTexture(GL_TEXTURE0);

    if (d.instanceCount == 0) {
        glDisableVertexAttribArray(instanceLocationA);
        glDisableVertexAttribArray(instanceLocationB);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(d.vertexCount));
        return;
    }
    if (!instances) return;
    const std::size_t available = instances->bytes / instanceBytes;
    if (d.instanceStart >= available) return;
    const std::size_t count = std::min<std::size_t>(d.instanceCount, available - d.instanceStart);
    const auto base = static_cast<std::uintptr_t>(d.instanceStart * instanceBytes);
    glBindBuffer(GL_ARRAY_BUFFER, instances->name);
    for (GLuint location : {instanceLocationA, instanceLocationB}) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(
            location, 4, GL_FLOAT, GL_FALSE, instanceBytes,
            reinterpret_cast<const void*>(base + (location - instanceLocationA) * 16));
        glVertexAttribDivisor(location, 1);
    }
    glDrawArraysInstanced(GL_TRIANGLES, 0, static_cast<GLsizei>(d.vertexCount),
                          static_cast<GLsizei>(count));
}

void GlGpu::retireOldest() {
    Flight flight = std::move(inFlight_.front());
    inFlight_.pop_front();
    GLsync fence = static_cast<GLsync>(flight.fence);
    if (fence) {
        glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, waitForever);
        glDeleteSync(fence);
    }
    if (flight.done) flight.done(flight.status);
}

void GlGpu::retireFinished() {
    while (!inFlight_.empty()) {
        GLsync fence = static_cast<GLsync>(inFlight_.front().fence);
        if (fence && glClientWaitSync(fence, 0, 0) == GL_TIMEOUT_EXPIRED) return;
        retireOldest();
    }
}

void GlGpu::waitForBuffer(BufferId id) {
    auto last = std::find_if(inFlight_.rbegin(), inFlight_.rend(),
                             [id](const Flight& f) { return f.buffer == id; });
    for (auto n = std::distance(last, inFlight_.rend()); n > 0; --n) retireOldest();
}

void GlGpu::finish() {
    context_->makeCurrent();
    while (!inFlight_.empty()) retireOldest();
}

std::optional<DrawablePixels> GlGpu::readDrawable() {
    context_->makeCurrent();
    finish();
    if (!drawn_) return std::nullopt;
    if (context_->hasWindow()) return std::nullopt;  // a swapped window's buffer is gone
    std::optional<Target> from = target(TextureId::none);
    if (!from) return std::nullopt;
    DrawablePixels pixels{from->width, from->height,
                          std::vector<std::uint8_t>(std::size_t(from->width) * from->height * 4)};
    // Offscreen targets keep their top row first, so the rows come out in picture order.
    glBindFramebuffer(GL_FRAMEBUFFER, from->framebuffer);
    glReadPixels(0, 0, from->width, from->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

}  // namespace nivora
