/*
 * Compiles two GLSL sources and links them into one GL program, throwing with the driver's log on
 * failure. When a compile or the link fails, the GL objects made so far are deleted before the
 * throw. A GL context must be current for building, and for destroying a built program.
 */
#include "ShaderProgram.h"

#include <stdexcept>
#include <vector>

namespace bloom::render {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length) : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // A log of length 0 still gets one zero byte, so that the text returned is a valid empty
    // string.
    std::vector<char> text(size_t(length > 0 ? length : 1), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(const char* name, GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(s, false);
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader \"") + name + "\" (" +
                                 (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") + ") does not compile: " + log);
    }
    return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (id_) glDeleteProgram(id_);
}

void ShaderProgram::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = 0;
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Attached shaders are only marked here; GL frees them along with the program, on the failure
    // path below too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        std::string log = InfoLog(p, true);
        glDeleteProgram(p);
        throw std::runtime_error(std::string("shader \"") + name + "\" does not link: " + log);
    }
    // The old program goes only now, so a failed rebuild leaves the previous one usable.
    if (id_) glDeleteProgram(id_);
    id_ = p;
}

}  // namespace bloom::render
