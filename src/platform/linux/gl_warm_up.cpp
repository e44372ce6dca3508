/*
 * Replays a job of passes on a second thread against throwaway textures, then deletes everything
 * it made. The constructor starts the thread, which makes its context current, draws and releases
 * it; the destructor asks it to stop, joins it and ends the context. Nothing changes job_ after
 * construction, so usesProgram and usesTexture read it without a lock while the thread draws.
 */
#include "platform/linux/gl_warm_up.hpp"

#include <epoxy/gl.h>

namespace nivora {

// thread_ is declared last in the class, so job_, context_ and both flags exist before the thread
// can touch them.
GlWarmUp::GlWarmUp(MakeContext makeContext, Job job)
    : job_(std::move(job)), thread_([this, make = std::move(makeContext)] { run(make); }) {}

GlWarmUp::~GlWarmUp() {
    stop_.store(true);
    // The join comes before the reset: until the thread is over it may still be setting or using
    // context_.
    thread_.join();
    context_.reset();
}

bool GlWarmUp::usesProgram(unsigned program) const {
    for (const Pass& pass : job_.passes)
        for (const Draw& draw : pass.draws)
            if (draw.call.program == program) return true;
    return false;
}

bool GlWarmUp::usesTexture(unsigned texture) const {
    for (const Pass& pass : job_.passes) {
        if (pass.source.standIn < 0 && pass.source.name == texture) return true;
        for (const Draw& draw : pass.draws)
            for (const Texture& t : draw.textures)
                if (t.standIn < 0 && t.name == texture) return true;
    }
    return false;
}

void GlWarmUp::run(const MakeContext& makeContext) {
    if (auto made = makeContext(); made && (*made)->makeCurrent()) {
        context_ = std::move(*made);
        drawJob();
        context_->release();
    }
    // Set on failure too, so a wait on done() ends even when no context could be made.
    done_.store(true, std::memory_order_release);
}

void GlWarmUp::drawJob() {
    GLuint vertexArray = 0, buffers[2] = {};
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(2, buffers);
    glBindBuffer(GL_UNIFORM_BUFFER, buffers[0]);
    glBufferData(GL_UNIFORM_BUFFER, GLsizeiptr(job_.uniforms.size()), job_.uniforms.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(job_.instances.size()), job_.instances.data(),
                 GL_STATIC_DRAW);
    std::vector<unsigned> textures, framebuffers;
    for (const TextureDesc& desc : job_.standIns) {
        unsigned error = 0;
        textures.push_back(makeTextureObject(desc, nullptr, error));
        framebuffers.push_back(textures.back() ? makeFramebuffer(textures.back()) : 0);
    }
    auto name = [&](const Texture& t) { return t.standIn >= 0 ? textures[t.standIn] : t.name; };
    for (const Pass& pass : job_.passes) {
        const TextureDesc& size = job_.standIns[pass.target];
        // Ends all the remaining passes, not just this one; the clean-up below still runs.
        if (stop_.load() || !framebuffers[pass.target]) break;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[pass.target]);
        glViewport(0, 0, size.width, size.height);
        if (pass.source.standIn >= 0 && framebuffers[pass.source.standIn]) {
            copyFramebuffer(framebuffers[pass.source.standIn], framebuffers[pass.target],
                            size.width, size.height, false);
        } else if (pass.clear) {
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        for (const Draw& d : pass.draws) {
            if (stop_.load()) break;
            // A copy, so the job stays as it was while the buffers and texture names are filled
            // in.
            GlDraw call = d.call;
            for (std::size_t slot = 0; slot < textureSlots; ++slot)
                call.textures[slot] = name(d.textures[slot]);
            if (call.uniformBytes) call.uniformBuffer = buffers[0];
            if (call.instanceCount) call.instanceBuffer = buffers[1];
            issueDraw(call);
        }
        if (pass.mipmaps) {
            glBindTexture(GL_TEXTURE_2D, textures[pass.target]);
            glGenerateMipmap(GL_TEXTURE_2D);
        }
    }
    // Waits until the commands are carried out, so done_ means drawn and not merely queued.
    glFinish();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(GLsizei(framebuffers.size()), framebuffers.data());
    glDeleteTextures(GLsizei(textures.size()), textures.data());
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vertexArray);
}

}  // namespace nivora
