/*
 * Builds GLSL programs from one source text that holds both stages. Each stage is compiled from a
 * generated prelude followed by that text, where macros select the stage, its entry function and
 * the pipeline's defines. checkShaderSource compiles the stages without linking, to report errors
 * early; linkProgram compiles them for one pipeline, links them and fixes the block and texture
 * bindings that issueDraw relies on. Both need a current context, and failures carry the
 * compiler's or linker's log.
 */
#include "platform/linux/gl_program.hpp"

#include <epoxy/gl.h>

namespace nivora {
namespace {

enum class ShaderStage { vertex, fragment };

// "#version 330 core", the stage's define and NV_ENTRY calling `function`; with no function the
// stage compiles with an empty main(), which checks every function of the stage.
std::string stagePrelude(ShaderStage stage, std::string_view function) {
    // GLSL wants #version before anything else, so the shared source must not have its own.
    std::string prelude = "#version 330 core\n";
    prelude += stage == ShaderStage::vertex ? "#define NV_VERTEX\n" : "#define NV_FRAGMENT\n";
    prelude += "#define NV_ENTRY";
    // For a function named shade the line reads "#define NV_ENTRY shade();".
    if (!function.empty()) prelude += " " + std::string(function) + "();";
    return prelude + "\n";
}

std::string defineLines(const std::vector<Define>& defines) {
    std::string lines;
    // A define named SAMPLES with value 4 becomes "#define SAMPLES 4" on its own line.
    for (const Define& d : defines) lines += "#define " + d.name + " " + d.value + "\n";
    return lines;
}

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminating zero and is 0 without a log; at least one byte
    // keeps the buffer valid. The text is then cut at the first zero.
    std::string log(std::max(length, 1), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, log.data())
              : glGetShaderInfoLog(object, length, nullptr, log.data());
    log.resize(log.find('\0') == std::string::npos ? log.size() : log.find('\0'));
    while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
    return log;
}

// The shader, or 0 with the compiler's log in error.
GLuint compileStage(ShaderStage stage, std::string_view source, std::string_view function,
                    std::string_view defines, std::string& error) {
    const std::string prelude = stagePrelude(stage, function) + std::string(defines);
    const char* parts[] = {prelude.data(), source.data()};
    // Explicit lengths are needed because a string_view need not end in a zero.
    const GLint lengths[] = {static_cast<GLint>(prelude.size()), static_cast<GLint>(source.size())};
    GLuint shader =
        glCreateShader(stage == ShaderStage::vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    error = std::string(stage == ShaderStage::vertex ? "vertex" : "fragment") +
            " stage: " + infoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

void bindBlock(GLuint program, const char* name, GLuint binding) {
    GLuint index = glGetUniformBlockIndex(program, name);
    // A block the program does not use has no index and is passed over, so a pipeline may list
    // blocks that its functions never read.
    if (index != GL_INVALID_INDEX) glUniformBlockBinding(program, index, binding);
}

}  // namespace

Expected<> checkShaderSource(std::string_view source) {
    std::string error;
    for (ShaderStage stage : {ShaderStage::vertex, ShaderStage::fragment}) {
        // No defines are passed, so code that depends on a pipeline's defines is first compiled in
        // linkProgram.
        GLuint shader = compileStage(stage, source, "", {}, error);
        if (!shader) return fail(ErrorKind::gpu, error);
        glDeleteShader(shader);
    }
    return {};
}

Expected<unsigned> linkProgram(std::string_view source, const PipelineDesc& desc) {
    std::string error;
    const std::string defines = defineLines(desc.defines);
    GLuint vs = compileStage(ShaderStage::vertex, source, desc.vertex, defines, error);
    if (!vs) return fail(ErrorKind::gpu, error);
    GLuint fs = compileStage(ShaderStage::fragment, source, desc.fragment, defines, error);
    if (!fs) {
        glDeleteShader(vs);
        return fail(ErrorKind::gpu, error);
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Still attached, the shaders are only marked for deletion and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "link: " + infoLog(program, true);
        glDeleteProgram(program);
        return fail(ErrorKind::gpu, error);
    }
    for (const UniformBlock& block : desc.uniformBlocks)
        bindBlock(program, block.name.c_str(), block.slot);
    // glUniform1i writes to the program in use, hence the switch here and back to 0 below.
    glUseProgram(program);
    for (std::size_t unit = 0; unit < textureSlots; ++unit) {
        // Sampler tex0 reads unit 0, tex1 unit 1 and so on, the same units issueDraw fills by
        // slot. Names the program does not use give -1 and are skipped.
        const std::string name = "tex" + std::to_string(unit);
        GLint location = glGetUniformLocation(program, name.c_str());
        if (location >= 0) glUniform1i(location, static_cast<GLint>(unit));
    }
    glUseProgram(0);
    return program;
}

}  // namespace nivora
