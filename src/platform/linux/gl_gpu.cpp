/*
 * Runs frame plans on an OpenGL context and keeps the pipelines, buffers and textures they name in
 * maps from ids to GL objects. A frame goes through beginFrame, which retires old frames until
 * there is room, then submit, which writes instances and uniforms, runs the passes and ends with a
 * fence. Fences guard what the CPU rewrites: the uniform ring and the instance buffers are
 * overwritten only after the frames reading them have been retired. Retiring a frame also runs its
 * done callback, on the calling thread. A warm-up may draw copies of a plan on a shared context
 * meanwhile.
 */
#include "platform/linux/gl_gpu.hpp"

#include <epoxy/gl.h>
#include <sys/utsname.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/linux/gl_draw.hpp"
#include "platform/linux/gl_program.hpp"
#include "platform/linux/gl_warm_up.hpp"

namespace nivora {
namespace {

// Sizes both the ring buffers and the block writeUniforms fills, so a plan must stay within this
// many draws.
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

}  // namespace

GlGpu::GlGpu(std::unique_ptr<EglContext> context) : context_(std::move(context)) {
    context_->makeCurrent();
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    glGetIntegerv(GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT, &uniformAlignment_);
    glGenVertexArrays(1, &vertexArray_);
    // Core profile draws need a vertex array. This one stays bound for the device's life and holds
    // the attribute state issueDraw sets.
    glBindVertexArray(vertexArray_);
    glGenBuffers(framesInFlight, uniformRing_);
    // Each draw's record gets a slot of the largest record's size or more.
    uniformStride_ =
        (UniformRecord::maxBytes + uniformAlignment_ - 1) / uniformAlignment_ * uniformAlignment_;
    // One buffer per frame in flight, each with a slot for every draw a plan can hold. Rounding
    // the stride up to the alignment keeps slot starts valid for glBindBufferRange: at alignment
    // 256, a 300-byte maximum would give 512.
    const std::size_t ringBytes = maxDrawsPerFrame * uniformStride_;
    for (GLuint buffer : uniformRing_) {
        glBindBuffer(GL_UNIFORM_BUFFER, buffer);
        glBufferData(GL_UNIFORM_BUFFER, ringBytes, nullptr, GL_STREAM_DRAW);
    }
    // Rows are tightly packed: a one-byte-per-pixel picture 3 wide has 3 bytes a row, where the
    // default alignment would step 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    takeError();
}

GlGpu::~GlGpu() {
    warmUp_.reset();  // first: it ends its context on this thread
    context_->makeCurrent();
    // The remaining done callbacks run here, while the objects still exist.
    finish();
    while (!pipelines_.empty()) release(PipelineId{pipelines_.begin()->first});
    for (auto& [id, b] : buffers_) glDeleteBuffers(1, &b.name);
    for (auto& [id, t] : textures_) {
        // Textures never drawn into have framebuffer 0, which GL ignores on deletion.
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
    // Zeroed so that the strings are empty if uname fails.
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
    // Only remembered here; beginFrame reallocates the offscreen drawable when the size differs.
    // With a window the surface's own size counts instead.
    wanted_ = size;
}

Expected<> GlGpu::compile(std::string_view source) {
    context_->makeCurrent();
    // A source that fails the check leaves the previous one in place. Pipelines already made keep
    // their programs either way; the stored text is used by later makePipeline calls.
    TRY(checkShaderSource(source));
    source_ = source;
    return {};
}

Expected<PipelineId> GlGpu::makePipeline(const PipelineDesc& desc) {
    context_->makeCurrent();
    if (source_.empty()) return fail(ErrorKind::gpu, "no compiled source");
    const unsigned program = TRY(linkProgram(source_, desc));
    // The location is -1 when the program has no such uniform, and issueDraw then skips setting
    // it.
    Pipeline pipeline{program, glGetUniformLocation(program, "targetFlip"), desc.blend};
    for (std::size_t slot = 0; slot < textureSlots; ++slot)
        pipeline.samplers[slot] = samplerObject(desc.samplers[slot]);
    // Pipelines, buffers and textures draw ids from this one counter, and releasing an object does
    // not give its id back.
    const std::uint32_t id = nextId_++;
    pipelines_[id] = pipeline;
    return PipelineId{id};
}

unsigned GlGpu::samplerObject(const Sampler& sampler) {
    // Equal descriptions share one sampler object, so pipelines do not own theirs; the destructor
    // deletes them all.
    auto [it, made] = samplers_.try_emplace(sampler, 0);
    if (made) it->second = makeSampler(sampler);
    return it->second;
}

Expected<BufferId> GlGpu::makeBuffer(std::size_t bytes) {
    context_->makeCurrent();
    // Clears earlier errors so that the check below reports only this allocation.
    takeError();
    GLuint name = 0;
    glGenBuffers(1, &name);
    glBindBuffer(GL_ARRAY_BUFFER, name);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    // A size of zero raises no GL error, so it is refused separately.
    if (GLenum error = takeError(); error != GL_NO_ERROR || bytes == 0) {
        glDeleteBuffers(1, &name);
        return fail(ErrorKind::gpu, bytes == 0 ? "empty buffer" : glErrorText(error));
    }
    const std::uint32_t id = nextId_++;
    buffers_[id] = Buffer{name, bytes};
    return BufferId{id};
}

Expected<TextureId> GlGpu::makeTexture(const TextureDesc& desc, const std::uint8_t* bytes) {
    context_->makeCurrent();
    const Texture texture =
        TRY(allocate(desc, bytes)
                .within(std::to_string(desc.width) + "x" + std::to_string(desc.height)));
    const std::uint32_t id = nextId_++;
    textures_[id] = texture;
    return TextureId{id};
}

// Serves both makeTexture and the offscreen drawable. Sizes are checked before any GL call, and
// the result has no framebuffer until target() needs one.
Expected<GlGpu::Texture> GlGpu::allocate(const TextureDesc& desc, const std::uint8_t* bytes) {
    if (desc.width < 1 || desc.height < 1) return fail(ErrorKind::gpu, "empty size");
    if (desc.width > maxTextureSize_ || desc.height > maxTextureSize_)
        return fail(ErrorKind::gpu, "larger than " + std::to_string(maxTextureSize_));
    takeError();
    GLenum error = GL_NO_ERROR;
    Texture texture{makeTextureObject(desc, bytes, error), desc.width, desc.height, desc.mipmapped,
                    desc.format};
    if (!texture.name) return fail(ErrorKind::gpu, glErrorText(error));
    return texture;
}

void GlGpu::release(PipelineId id) {
    context_->makeCurrent();
    auto it = pipelines_.find(static_cast<std::uint32_t>(id));
    // An unknown or already released id is ignored. The pipeline's samplers stay, since others may
    // share them.
    if (it == pipelines_.end()) return;
    // Deleted under the warm-up's draws, a program or picture would crash the rasteriser: the
    // warm-up stops first (a renderer that goes during the start, a picture replaced).
    if (warmUp_ && warmUp_->usesProgram(it->second.program)) warmUp_.reset();
    glDeleteProgram(it->second.program);
    pipelines_.erase(it);
}

void GlGpu::release(BufferId id) {
    context_->makeCurrent();
    auto it = buffers_.find(static_cast<std::uint32_t>(id));
    if (it == buffers_.end()) return;
    // Retires frames up to the newest one using this buffer, so their done callbacks can run
    // inside this call.
    waitForBuffer(id);
    glDeleteBuffers(1, &it->second.name);
    buffers_.erase(it);
}

void GlGpu::release(TextureId id) {
    context_->makeCurrent();
    auto it = textures_.find(static_cast<std::uint32_t>(id));
    if (it == textures_.end()) return;
    if (warmUp_ && warmUp_->usesTexture(it->second.name)) warmUp_.reset();
    glDeleteFramebuffers(1, &it->second.framebuffer);
    glDeleteTextures(1, &it->second.name);
    textures_.erase(it);
}

std::optional<DrawableSize> GlGpu::beginFrame() {
    context_->makeCurrent();
    // Finished frames go first without blocking; the loop after it then waits until at most two
    // remain. The coming submit therefore makes at most three, and the ring slot it moves to is no
    // longer being read.
    retireFinished();
    while (inFlight_.size() >= framesInFlight) retireOldest();
    if (context_->hasWindow()) {
        auto [width, height] = context_->surfaceSize();
        // No frame can be drawn into an empty surface, such as one not yet laid out.
        if (width < 1 || height < 1) return std::nullopt;
        return DrawableSize{width, height};
    }
    if (wanted_.width < 1 || wanted_.height < 1) return std::nullopt;
    if (drawable_.width != wanted_.width || drawable_.height != wanted_.height) {
        glDeleteFramebuffers(1, &drawable_.framebuffer);
        glDeleteTextures(1, &drawable_.name);
        drawable_ = Texture{};
        // The new texture's contents are undefined, so readDrawable must return nothing until a
        // frame has been presented into it.
        drawn_ = false;
        auto made =
            allocate({PixelFormat::bgra8, wanted_.width, wanted_.height, false, true}, nullptr);
        // drawable_ is left empty with size 0x0, so the next beginFrame sees a mismatch and tries
        // again.
        if (!made) return std::nullopt;
        drawable_ = *made;
    }
    return wanted_;
}

// A plan that does not present runs no passes and writes no data, yet still gets a fence and its
// done callback. The callback comes from whichever call retires the frame: this one, beginFrame,
// finish or the release of a buffer.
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
    // A pass failure already recorded keeps its more specific message; the GL error is drained all
    // the same.
    if (GLenum error = takeError();
        error != GL_NO_ERROR && flight.status.result != FrameResult::failed)
        flight.status = {FrameResult::failed, glErrorText(error)};
    flight.fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // retireFinished polls without flushing, so the fence has to be sent to the GPU here or it
    // might never signal.
    glFlush();
    inFlight_.push_back(std::move(flight));
    retireFinished();
}

bool GlGpu::warmUp(const FramePlan& plan) {
    // One warm-up at a time: a finished one still blocks the next until warmingUp() has cleared
    // it.
    if (warmUp_) return false;
    // The job holds its own copy of instance and uniform bytes, so the plan may go once this
    // returns.
    GlWarmUp::Job job;
    // The plan's targets and copy sources get stand-ins: this thread draws into the real ones.
    std::map<std::uint32_t, int> standIns;
    for (std::size_t p = 0; p < plan.passCount; ++p) {
        for (TextureId id : {plan.passes[p].target, plan.passes[p].source}) {
            auto texture = textures_.find(static_cast<std::uint32_t>(id));
            if (texture == textures_.end()) continue;
            const Texture& t = texture->second;
            // Maps a texture id to its index in job.standIns, once per id. If pass 1 draws into 5
            // and pass 2 copies 5 into 7, then 5 gets index 0 and 7 gets 1.
            if (standIns.try_emplace(texture->first, int(job.standIns.size())).second)
                job.standIns.push_back({t.format, t.width, t.height, t.mipmapped, true});
        }
    }
    auto texture = [&](TextureId id) -> GlWarmUp::Texture {
        const auto key = static_cast<std::uint32_t>(id);
        if (auto s = standIns.find(key); s != standIns.end()) return {0, s->second};
        auto t = textures_.find(key);
        return {t == textures_.end() ? 0u : t->second.name, -1};
    };
    const std::size_t instances = plan.instances ? plan.instanceCount : 0;
    const auto* bytes = static_cast<const std::uint8_t*>(plan.instances);
    job.instances.assign(bytes, bytes + instances * instanceBytes);
    for (std::size_t p = 0; p < plan.passCount; ++p) {
        const Pass& pass = plan.passes[p];
        auto target = standIns.find(static_cast<std::uint32_t>(pass.target));
        if (target == standIns.end()) continue;  // the drawable
        GlWarmUp::Pass into{
            target->second, texture(pass.source), pass.load == LoadAction::clear, pass.mipmaps, {}};
        for (std::size_t i = 0; i < pass.drawCount; ++i) {
            const Draw& d = pass.draws[i];
            GlWarmUp::Draw draw{call(d), {}};
            // Skipping a start past the end also keeps the subtraction below from wrapping around.
            if (!draw.call.program || (d.instanceCount > 0 && d.instanceStart >= instances))
                continue;
            draw.call.flipLocation = -1;  // a texture's rows need none
            for (std::size_t slot = 0; slot < textureSlots; ++slot)
                draw.textures[slot] = texture(d.textures[slot]);
            if (!d.uniforms.empty()) {
                // Records sit a full stride apart, at 0, 256, 512 for a stride of 256, so the
                // offsets meet the alignment rule. Buffer names stay 0 here; the job carries the
                // bytes and offsets instead.
                draw.call.uniformOffset = job.uniforms.size();
                job.uniforms.resize(job.uniforms.size() + uniformStride_);
                std::memcpy(job.uniforms.data() + draw.call.uniformOffset, d.uniforms.data(),
                            d.uniforms.size());
            }
            draw.call.instanceOffset = d.instanceStart * instanceBytes;
            // With 10 instances, a draw of 5 starting at 8 is cut to 2.
            draw.call.instanceCount = static_cast<std::uint32_t>(
                std::min<std::size_t>(d.instanceCount, instances - d.instanceStart));
            into.draws.push_back(draw);
        }
        job.passes.push_back(std::move(into));
    }
    const EglContext& own = *context_;
    // The callable refers to this device's context, so the warm-up must end before context_ does;
    // the destructor resets it first.
    warmUp_ = std::make_unique<GlWarmUp>([&own] { return own.shared(); }, std::move(job));
    return true;
}

bool GlGpu::warmingUp() {
    if (!warmUp_) return false;
    if (!warmUp_->done()) return true;
    // Calling this regularly is what cleans up a finished warm-up.
    warmUp_.reset();  // ends its context here, between this thread's frames
    return false;
}

bool GlGpu::runPasses(const FramePlan& plan) {
    writeInstances(plan);
    const std::vector<std::size_t> offsets = writeUniforms(plan);
    auto buffer = buffers_.find(static_cast<std::uint32_t>(plan.instanceBuffer));
    const Buffer* instances = buffer == buffers_.end() ? nullptr : &buffer->second;
    bool complete = true;
    // Counts draws across all passes in the order writeUniforms used, to pick each draw's offset.
    std::size_t drawIndex = 0;
    for (std::size_t p = 0; p < plan.passCount; ++p) {
        const Pass& pass = plan.passes[p];
        std::optional<Target> into = target(pass.target);
        if (!into) {
            complete = false;
            // Skipped draws still own offsets: if a first pass of 3 draws is dropped, the next
            // must start at offsets[3].
            drawIndex += pass.drawCount;
            continue;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, into->framebuffer);
        glViewport(0, 0, into->width, into->height);
        // A copy covers the whole target, so the load action matters only without one.
        if (pass.source != TextureId::none) {
            if (!copyInto(pass.source, *into)) complete = false;
        } else if (pass.load == LoadAction::clear) {
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        for (std::size_t i = 0; i < pass.drawCount; ++i)
            draw(pass.draws[i], *into, offsets[drawIndex++], instances);
        // Comes after the draws, so the smaller levels are made from the finished base level. The
        // drawable has no mipmaps to build.
        if (pass.mipmaps && pass.target != TextureId::none) {
            glBindTexture(GL_TEXTURE_2D, textures_[static_cast<std::uint32_t>(pass.target)].name);
            glGenerateMipmap(GL_TEXTURE_2D);
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete;
}

// Finds the framebuffer and size behind an id. `none` means the window's framebuffer 0 or,
// offscreen, the drawable texture; an unknown id gives nothing. Making a framebuffer for the first
// time changes the current binding, so callers bind what they need afterwards.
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
    if (!texture->framebuffer) texture->framebuffer = makeFramebuffer(texture->name);
    if (!texture->framebuffer) return std::nullopt;
    return Target{texture->framebuffer, texture->width, texture->height, false};
}

// A framebuffer blit of the same size, which a software rasteriser does as a plain copy.
bool GlGpu::copyInto(TextureId source, const Target& into) {
    std::optional<Target> from = target(source);
    // The copy does no scaling, so a source of another size is refused and runPasses reports the
    // frame as failed.
    if (!from || from->width != into.width || from->height != into.height) return false;
    copyFramebuffer(from->framebuffer, into.framebuffer, into.width, into.height, into.rowsUp);
    return true;
}

void GlGpu::writeInstances(const FramePlan& plan) {
    auto it = buffers_.find(static_cast<std::uint32_t>(plan.instanceBuffer));
    if (it == buffers_.end() || !plan.instances || plan.instanceCount == 0) return;
    // Frames still reading this buffer finish first, so the copy need not synchronise.
    waitForBuffer(plan.instanceBuffer);
    // Only whole records that fit are written: with 32-byte records, a 100-byte buffer takes 96
    // bytes.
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
            // Draws without a record get an offset too, which keeps this list in step with
            // runPasses' draw count.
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

// Fills in what comes from the pipeline and the draw alone; the flip value, buffers and offsets
// are left for draw() or warmUp(). An unknown pipeline gives program 0, which both callers take as
// "skip this draw".
GlDraw GlGpu::call(const Draw& d) const {
    GlDraw call;
    auto it = pipelines_.find(static_cast<std::uint32_t>(d.pipeline));
    if (it == pipelines_.end()) return call;
    const Pipeline& pipeline = it->second;
    call.program = pipeline.program;
    call.flipLocation = pipeline.targetFlip;
    call.blend = pipeline.blend;
    call.samplers = pipeline.samplers;
    for (std::size_t slot = 0; slot < textureSlots; ++slot) {
        auto texture = textures_.find(static_cast<std::uint32_t>(d.textures[slot]));
        call.textures[slot] = texture == textures_.end() ? 0 : texture->second.name;
    }
    call.uniformSlot = d.uniforms.slot();
    call.uniformBytes = d.uniforms.size();
    call.vertexCount = d.vertexCount;
    return call;
}

void GlGpu::draw(const Draw& d, const Target& into, std::size_t uniformOffset,
                 const Buffer* instances) {
    GlDraw c = call(d);
    if (!c.program) return;
    // The window counts rows upwards, so its height is passed for the flip; 0 means no flip.
    c.flip = into.rowsUp ? static_cast<float>(into.height) : 0.0f;
    if (!d.uniforms.empty()) {
        c.uniformBuffer = uniformRing_[uniformSlot_];
        c.uniformOffset = uniformOffset;
    }
    if (d.instanceCount > 0) {
        if (!instances) return;
        // Limits the draw to the records the buffer has room for, so it cannot read past the end.
        const std::size_t available = instances->bytes / instanceBytes;
        if (d.instanceStart >= available) return;
        c.instanceBuffer = instances->name;
        c.instanceOffset = d.instanceStart * instanceBytes;
        c.instanceCount = static_cast<std::uint32_t>(
            std::min<std::size_t>(d.instanceCount, available - d.instanceStart));
    }
    issueDraw(c);
}

void GlGpu::retireOldest() {
    // Taken out of the queue before its callback runs, so the callback finds the queue already
    // without this frame.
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
        // A zero timeout only asks. Frames finish in submission order, so the first unfinished one
        // ends the search, and callbacks keep that order.
        if (fence && glClientWaitSync(fence, 0, 0) == GL_TIMEOUT_EXPIRED) return;
        retireOldest();
    }
}

void GlGpu::waitForBuffer(BufferId id) {
    // Searches from the newest frame back. If the second of three frames is the last to use the
    // buffer, the distance is 2 and the two oldest are retired; with no match it is 0.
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
    // Reports all outstanding frames first, even if there turns out to be nothing to read.
    finish();
    if (!drawn_) return std::nullopt;
    if (context_->hasWindow()) return std::nullopt;  // a swapped window's buffer is gone
    std::optional<Target> from = target(TextureId::none);
    if (!from) return std::nullopt;
    DrawablePixels pixels{from->width, from->height,
                          std::vector<std::uint8_t>(std::size_t(from->width) * from->height * 4)};
    // Offscreen targets keep their top row first, so the rows come out in picture order.
    glBindFramebuffer(GL_FRAMEBUFFER, from->framebuffer);
    // Asks for RGBA bytes, 4 per pixel, whatever order the texture was described with.
    glReadPixels(0, 0, from->width, from->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.rgba.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return pixels;
}

}  // namespace nivora
