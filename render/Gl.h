// The one place the renderer includes OpenGL ES 3.0. Only what WebGL2 also
// has is used, so that the browser build is a build switch.
//
// On the desktop the GL ES library is loaded when the first context is made
// (LoadGl), not at start: a headless run, which never draws, does not pay for
// loading it and the window system's libraries behind it. Every call the
// renderer makes is listed here, found in the library then, and called by its
// usual name from inside bloom::render. The page links WebGL in.
#pragma once
#include <GLES3/gl3.h>

namespace bloom::render {

#ifdef __EMSCRIPTEN__
inline bool LoadGl() { return true; }
#else
#define BLOOM_GL_CALLS(X)                                                                                              \
    X(glActiveTexture)                                                                                                 \
    X(glAttachShader) X(glBindBuffer) X(glBindFramebuffer) X(glBindRenderbuffer) X(glBindTexture) X(glBindVertexArray) \
        X(glBlendEquation) X(glBlendFunc) X(glBlendFuncSeparate) X(glBlitFramebuffer) X(glBufferData)                  \
            X(glBufferSubData) X(glCheckFramebufferStatus) X(glClear) X(glClearColor) X(glColorMask)                   \
                X(glCompileShader) X(glCreateProgram) X(glCreateShader) X(glCullFace) X(glDeleteBuffers)               \
                    X(glDeleteFramebuffers) X(glDeleteProgram) X(glDeleteRenderbuffers) X(glDeleteShader)              \
                        X(glDeleteTextures) X(glDeleteVertexArrays) X(glDepthFunc) X(glDepthMask) X(glDisable)         \
                            X(glDrawArrays) X(glDrawElements) X(glDrawElementsInstanced) X(glEnable)                   \
                                X(glEnableVertexAttribArray) X(glFlush) X(glFramebufferRenderbuffer) X(glFrontFace)    \
                                    X(glGenBuffers) X(glGenFramebuffers) X(glGenRenderbuffers) X(glGenTextures)        \
                                        X(glGenVertexArrays) X(glGetIntegerv) X(glGetProgramInfoLog) X(glGetProgramiv) \
                                            X(glGetShaderInfoLog) X(glGetShaderiv) X(glGetString)                      \
                                                X(glGetUniformLocation) X(glLinkProgram) X(glPixelStorei)              \
                                                    X(glPolygonOffset) X(glReadPixels) X(glRenderbufferStorage)        \
                                                        X(glRenderbufferStorageMultisample) X(glShaderSource)          \
                                                            X(glTexImage2D) X(glTexParameteri) X(glUniform1f)          \
                                                                X(glUniform1i) X(glUniform2f) X(glUniform3f)           \
                                                                    X(glUniformMatrix4fv) X(glUseProgram)              \
                                                                        X(glVertexAttribDivisor)                       \
                                                                            X(glVertexAttribPointer) X(glViewport)

#define BLOOM_GL_SLOT(name) inline decltype(&::name) name = nullptr;
BLOOM_GL_CALLS(BLOOM_GL_SLOT)
#undef BLOOM_GL_SLOT

// Loads the library and finds every call listed (once; later calls say how
// that went): false when the library or one of the calls is missing.
bool LoadGl();
#endif

}  // namespace bloom::render
