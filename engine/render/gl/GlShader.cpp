#include "engine/render/gl/GlShader.h"

#include "engine/render/gl/GlApi.h"

#include <algorithm>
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

GLuint compile(GLenum stage, const std::string& source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    return shader;
}

// Every status query waits for the driver to finish compiling (in a browser, a round trip to
// the GPU process), so a program asks once, after linking, and reads the stages' logs only
// when that failed.
bool compiled(GLuint shader, GLenum stage, std::string& error) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return true;
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(std::size_t(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    return false;
}

std::string linkLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> log(std::size_t(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, GLsizei(log.size()), nullptr, log.data());
    return std::string("link: ") + log.data();
}

}  // namespace

std::optional<unsigned> buildProgram(std::string_view vertexEs, std::string_view fragmentEs, bool contextIsEs,
                                     std::string& error) {
    const GLuint vs = compile(GL_VERTEX_SHADER, adaptShaderSource(vertexEs, contextIsEs));
    const GLuint fs = compile(GL_FRAGMENT_SHADER, adaptShaderSource(fragmentEs, contextIsEs));
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    // A stage that failed to compile explains the failed link better than the linker does.
    if (ok != GL_TRUE && compiled(vs, GL_VERTEX_SHADER, error) && compiled(fs, GL_FRAGMENT_SHADER, error))
        error = linkLog(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    if (ok == GL_TRUE) return program;
    glDeleteProgram(program);
    return std::nullopt;
}

}  // namespace engine::gl
