#pragma once
#include <string>
#include <string_view>

#include "engine/platform/gl/Gl.h"

namespace engine::gl {

// A linked vertex + fragment shader pair. Sources are written in the common subset of GLSL 3.30 core and
// GLSL ES 3.00; the version line is prepended here.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Throws std::runtime_error with the compiler's log when a stage does not compile or link.
    void Build(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);

    GLuint id() const { return id_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    void Use() const { glUseProgram(id_); }

private:
    GLuint id_ = 0;
};

}  // namespace engine::gl
