/*
 * Turns a pair of GLSL sources into a linked program. Build passes each source through Compile,
 * which puts the platform's header in front of it, then links the two shaders and keeps only the
 * program id. A failure in either step leaves as an exception that carries the driver's log behind
 * the program's name.
 */
#include "engine/platform/gl/GlProgram.h"

#include <stdexcept>

namespace engine::gl {
namespace {

// The shaders keep to GLSL ES 3.00; only the version line differs between desktop GL and WebGL2.
constexpr std::string_view kHeader =
#if defined(__EMSCRIPTEN__)
    "#version 300 es\n"
#else
    "#version 330 core\n"
#endif
    "precision highp float;\n";

GLuint Compile(GLenum stage, std::string_view name, std::string_view body) {
    const std::string source = std::string(kHeader) + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + log);
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

void GlProgram::Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, name, vertexSource);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, name, fragmentSource);
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // Still attached, the shaders are only flagged for deletion here; GL frees them together with
    // the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        // id_ already holds the program that failed to link, and the destructor deletes it.
        throw std::runtime_error(std::string(name) + " program: " + log);
    }
}

}  // namespace engine::gl
