/*
 * Adapts GLSL ES text to the current context, compiles both stages and links them. buildProgram()
 * passes each source through adaptShaderSource() and compile(), and stops at the first failure
 * with the log in `error` and the GL objects it made deleted. On success the caller owns the
 * returned program.
 */
#include "engine/render/gl/GlShader.h"

#include "engine/render/gl/GlApi.h"

#include <vector>

namespace engine::gl {

std::string adaptShaderSource(std::string_view esSource, bool contextIsEs) {
    std::string source(esSource);
    if (contextIsEs) return source;
    const std::string_view esLine = "#version 300 es";
    // Only the first match is replaced; a source without this exact line goes through unchanged.
    const auto at = source.find(esLine);
    if (at != std::string::npos) source.replace(at, esLine.size(), "#version 330 core");
    return source;
}

namespace {

std::optional<GLuint> compile(GLenum stage, const std::string& source, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so the log reads as an empty string even when the driver reports a
    // length of 0.
    std::vector<char> log(std::size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(shader);
    return std::nullopt;
}

}  // namespace

std::optional<unsigned> buildProgram(std::string_view vertexEs, std::string_view fragmentEs, bool contextIsEs,
                                     std::string& error) {
    const auto vs = compile(GL_VERTEX_SHADER, adaptShaderSource(vertexEs, contextIsEs), error);
    if (!vs) return std::nullopt;
    const auto fs = compile(GL_FRAGMENT_SHADER, adaptShaderSource(fragmentEs, contextIsEs), error);
    if (!fs) {
        glDeleteShader(*vs);
        return std::nullopt;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, *vs);
    glAttachShader(program, *fs);
    glLinkProgram(program);
    // A shader attached to a program is only marked for deletion and goes when the program does,
    // so both outcomes below are covered.
    glDeleteShader(*vs);
    glDeleteShader(*fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(std::size_t(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
    error = std::string("link: ") + log.data();
    glDeleteProgram(program);
    return std::nullopt;
}

}  // namespace engine::gl
