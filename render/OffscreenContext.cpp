/*
 * Makes a current GL ES 3 context with no window. The constructor loads both libraries, picks a
 * display, then a config, a context and, off the surfaceless path, a pbuffer; each step needs the
 * handle from the one before, and a refusal ends it with an exception naming the call. The handles
 * are kept as plain pointers, so users of the header need no EGL headers.
 */
#include "OffscreenContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "Gl.h"
#include "engine/platform/SharedLibrary.h"

namespace bloom::render {

namespace {

// EGL is loaded with the first offscreen context, as GL ES is (Gl.h): a
// headless run never makes one.
#define BLOOM_EGL_CALLS(X)                                                                                     \
    X(eglBindAPI) X(eglChooseConfig) X(eglCreateContext) X(eglCreatePbufferSurface) X(eglDestroyContext)     \
    X(eglDestroySurface) X(eglGetDisplay) X(eglGetError) X(eglGetProcAddress) X(eglInitialize) X(eglMakeCurrent) \
    X(eglQueryString)

// These pointers take the EGL functions' own names inside this namespace, so the code below reads
// as ordinary EGL but must not run before LoadEgl has succeeded.
#define BLOOM_EGL_SLOT(name) decltype(&::name) name = nullptr;
BLOOM_EGL_CALLS(BLOOM_EGL_SLOT)
#undef BLOOM_EGL_SLOT

// Whether every EGL call above is there (loaded once; false for good when the library is missing).
bool LoadEgl() {
    static const bool loaded = [] {
        const SharedLibrary library("libEGL.so.1");
        bool all = library.open();
#define BLOOM_EGL_FIND(name) all = library.Find(name, #name) && all;
        BLOOM_EGL_CALLS(BLOOM_EGL_FIND)
#undef BLOOM_EGL_FIND
        return all;
    }();
    return loaded;
}

// Reading the EGL error also resets it, so this must be called once, straight after the call that
// failed.
std::string EglError(const char* what) {
    char code[32];
    std::snprintf(code, sizeof code, "0x%04x", unsigned(eglGetError()));
    return std::string("no offscreen GL ES 3 context: ") + what + " failed (EGL error " + code + ")";
}

// Spaces round both the list and the name make only whole names match: EGL_KHR_no_config is not
// found in a list holding just EGL_KHR_no_config_context.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::string all = std::string(" ") + list + " ";
    return all.find(std::string(" ") + name + " ") != std::string::npos;
}

}  // namespace

OffscreenContext::OffscreenContext() {
    if (!LoadEgl()) throw std::runtime_error("no offscreen GL ES 3 context: cannot load libEGL.so.1");
    if (!LoadGl()) throw std::runtime_error("no offscreen GL ES 3 context: cannot load libGLESv2.so.2");
    EGLDisplay display = EGL_NO_DISPLAY;
    bool surfaceless = false;
    // Asked without a display, this lists what EGL offers before one is chosen. An EGL that cannot
    // answer returns null, which HasExtension takes as absent.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay) {
            display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
            // A surfaceless display that will not initialise is dropped, so that the default
            // display below still gets its turn.
            if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
                surfaceless = true;
            else
                display = EGL_NO_DISPLAY;
        }
    }
    if (display == EGL_NO_DISPLAY) {
        display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
            throw std::runtime_error(EglError("eglInitialize"));
    }
    display_ = display;
    if (!eglBindAPI(EGL_OPENGL_ES_API)) throw std::runtime_error(EglError("eglBindAPI"));

    // The 0 is needed for surfaceless use: leaving EGL_SURFACE_TYPE out would ask for window
    // support by default, while an empty mask accepts every config.
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                       surfaceless ? 0 : EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    // Starts at 0 so that a failed eglChooseConfig, which leaves it alone, counts as finding
    // nothing.
    EGLint count = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &count);
    const bool noConfig =
        count == 0 && HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_no_config_context");
    if (count == 0 && !noConfig) throw std::runtime_error(EglError("eglChooseConfig"));

    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context =
        eglCreateContext(display, noConfig ? EGL_NO_CONFIG_KHR : config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) throw std::runtime_error(EglError("eglCreateContext"));
    context_ = context;

    // On the surfaceless path this stays EGL_NO_SURFACE, and the context is made current without a
    // default framebuffer; drawing there needs a framebuffer object.
    EGLSurface surface = EGL_NO_SURFACE;
    if (!surfaceless) {
        const EGLint pbufferAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, pbufferAttributes);
        if (surface == EGL_NO_SURFACE) throw std::runtime_error(EglError("eglCreatePbufferSurface"));
        surface_ = surface;
    }
    if (!eglMakeCurrent(display, surface, surface, context)) throw std::runtime_error(EglError("eglMakeCurrent"));
}

OffscreenContext::~OffscreenContext() {
    EGLDisplay display = display_;
    if (!display) return;
    // EGL puts off destroying a context or surface while it is current, so the thread lets go of
    // it first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display, surface_);
    if (context_) eglDestroyContext(display, context_);
    // The display stays initialised: another context of this process may still use it.
}

void OffscreenContext::MakeCurrent() { eglMakeCurrent(display_, surface_, surface_, context_); }

// GL answers for whichever context is current, so this one must be; the string belongs to GL and
// is not to be freed.
const char* OffscreenContext::rendererName() const { return reinterpret_cast<const char*>(glGetString(GL_RENDERER)); }

}  // namespace bloom::render
