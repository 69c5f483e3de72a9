// A linked GLSL ES 3.00 program with its uniform locations looked up once.
#pragma once
#include <string>

#include "Gl.h"

namespace bloom::render {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; throws std::runtime_error with the driver's log
    // (and which shader it was) when that fails.
    void Build(const char* name, const char* vertexSource, const char* fragmentSource);
    void Use() const { glUseProgram(id_); }
    // -1 when the program has no such active uniform.
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

}  // namespace bloom::render
