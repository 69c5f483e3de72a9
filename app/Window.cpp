#include "Window.h"

#define GLFW_INCLUDE_NONE  // GL comes from render/Gl.h (ES 3), not the desktop headers
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "GameSession.h"
#include "InputSource.h"
#include "Trace.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SharedLibrary.h"
#include "game/ui/UIManager.h"
#include "render/Gl.h"
#include "render/Letterbox.h"
#include "render/Renderer.h"

namespace bloom::app {

namespace {

// The longest step one frame may take: a stall (a dragged window, a breakpoint) is not a leap.
constexpr double kMaxFrame = 1.0 / 20.0;
// Pictures beyond twice the game's size cost the software renderer more than they show.
constexpr int kMaxPictureScale = 2;

// GLFW is loaded when a window is asked for, not at start: a headless run
// does not pay for loading it and the window system's libraries behind it.
#define BLOOM_GLFW_CALLS(X)                                                                                   \
    X(glfwCreateWindow) X(glfwDefaultWindowHints) X(glfwDestroyWindow) X(glfwGetCursorPos)                  \
    X(glfwGetFramebufferSize) X(glfwGetTime) X(glfwGetWindowSize) X(glfwGetWindowUserPointer) X(glfwInit)   \
    X(glfwMakeContextCurrent) X(glfwPollEvents) X(glfwSetCursorPosCallback) X(glfwSetErrorCallback)         \
    X(glfwSetKeyCallback) X(glfwSetMouseButtonCallback) X(glfwSetWindowFocusCallback)                       \
    X(glfwSetWindowUserPointer) X(glfwSwapBuffers) X(glfwSwapInterval) X(glfwTerminate) X(glfwWindowHint)   \
    X(glfwWindowShouldClose)

#define BLOOM_GLFW_SLOT(name) decltype(&::name) name = nullptr;
BLOOM_GLFW_CALLS(BLOOM_GLFW_SLOT)
#undef BLOOM_GLFW_SLOT

// Whether every GLFW call above is there (loaded once; false for good when the library is missing).
bool LoadGlfw() {
    static const bool loaded = [] {
        const SharedLibrary library("libglfw.so.3");
        bool all = library.open();
#define BLOOM_GLFW_FIND(name) all = library.Find(name, #name) && all;
        BLOOM_GLFW_CALLS(BLOOM_GLFW_FIND)
#undef BLOOM_GLFW_FIND
        return all;
    }();
    return loaded;
}

std::string glfwProblem;

void OnGlfwError(int, const char* description) { glfwProblem = description ? description : "unknown GLFW error"; }

// What the window's callbacks need: where the finger goes and how the window maps onto the game.
struct Finger {
    Input* input = nullptr;
    int gameWidth = 0, gameHeight = 0;
    bool enabled = true;  // off while the autopilot or a replay plays
    bool held = false;
};

Vec2 CursorInGame(GLFWwindow* w, const Finger& f, double x, double y, bool* inside) {
    int ww = 0, wh = 0;
    glfwGetWindowSize(w, &ww, &wh);
    return render::WindowToGame(x, y, ww, wh, f.gameWidth, f.gameHeight, inside);
}

void OnMouseButton(GLFWwindow* w, int button, int action, int) {
    auto& f = *static_cast<Finger*>(glfwGetWindowUserPointer(w));
    if (!f.enabled || button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    bool inside = false;
    const Vec2 p = CursorInGame(w, f, x, y, &inside);
    if (action == GLFW_PRESS && inside && !f.held) {
        f.input->PointerDown(p);
        f.held = true;
    } else if (action == GLFW_RELEASE && f.held) {
        f.input->PointerUp(p);
        f.held = false;
    }
}

void OnCursor(GLFWwindow* w, double x, double y) {
    auto& f = *static_cast<Finger*>(glfwGetWindowUserPointer(w));
    // A finger off the glass does not move anything; a dragged one clamps to the view's edge.
    if (!f.enabled || !f.held) return;
    f.input->PointerMove(CursorInGame(w, f, x, y, nullptr));
}

// Esc reaches the game as a key: it pauses a level in play; the pause overlay offers quitting.
void OnKey(GLFWwindow* w, int key, int, int action, int) {
    auto& f = *static_cast<Finger*>(glfwGetWindowUserPointer(w));
    const int code = KeyCodeFromGlfw(key);
    if (code < 0 || action == GLFW_REPEAT) return;
    if (action == GLFW_PRESS) f.input->KeyDown(code);
    if (action == GLFW_RELEASE) f.input->KeyUp(code);
}

GLFWwindow* OpenWindow(int width, int height) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_ALPHA_BITS, 0);  // the picture's alpha is drawing state, never transparency
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    GLFWwindow* w = glfwCreateWindow(width, height, "bloomrun", nullptr, nullptr);
    if (!w) {
        // Some drivers make ES contexts only through the native API.
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
        w = glfwCreateWindow(width, height, "bloomrun", nullptr, nullptr);
    }
    return w;
}

struct GlfwSession {
    GLFWwindow* window = nullptr;
    ~GlfwSession() {
        if (window) glfwDestroyWindow(window);
        glfwTerminate();
    }
};

}  // namespace

int KeyCodeFromGlfw(int k) {
    switch (k) {
        case GLFW_KEY_ENTER:
        case GLFW_KEY_KP_ENTER:
            return Key::Enter;
        case GLFW_KEY_ESCAPE:
            return Key::Escape;
        case GLFW_KEY_LEFT:
            return Key::Left;
        case GLFW_KEY_RIGHT:
            return Key::Right;
        case GLFW_KEY_UP:
            return Key::Up;
        case GLFW_KEY_DOWN:
            return Key::Down;
        default:
            // GLFW names printable keys by their ASCII code, letters in upper case, as we do.
            return k >= GLFW_KEY_SPACE && k <= GLFW_KEY_GRAVE_ACCENT ? k : -1;
    }
}

int RunWindow(const Options& options) {
    if (!LoadGlfw()) throw NoWindow("no window: cannot load libglfw.so.3");
    glfwSetErrorCallback(OnGlfwError);
    if (!glfwInit()) throw NoWindow("no window: " + glfwProblem);
    GlfwSession glfw;
    glfw.window = OpenWindow(options.width, options.height);
    if (!glfw.window) throw NoWindow("no window with OpenGL ES 3: " + glfwProblem);
    GLFWwindow* window = glfw.window;
    glfwMakeContextCurrent(window);
    glfwSwapInterval(1);
    if (!render::LoadGl()) throw NoWindow("no window: cannot load OpenGL ES (libGLESv2.so.2)");

    Trace trace(options.tracePath, options.quiet ? Trace::Report::None : Trace::Report::Full);
    if (!trace.ok()) {
        std::fprintf(stderr, "bloomrun: %s\n", trace.error().c_str());
        return 1;
    }
    Observe::Scope observing(trace);

    Screen::Current() = Screen{options.width, options.height};
    GameSession session(options);
    // Smooth edges cost a software renderer more than it can spare.
    const std::string gpu = reinterpret_cast<const char*>(render::glGetString(GL_RENDERER));
    const bool software = gpu.find("llvmpipe") != std::string::npos || gpu.find("softpipe") != std::string::npos ||
                          gpu.find("SwiftShader") != std::string::npos;
    render::Renderer renderer(session.contentDir() + "/fonts/DejaVuSans-Bold.ttf", software ? 1 : 4);

    Finger finger;
    finger.input = &session.runtime().input();
    finger.gameWidth = options.width;
    finger.gameHeight = options.height;
    InputSource input(session, options, options.autopilot);
    finger.enabled = !input.replaying() && !input.piloted();
    glfwSetWindowUserPointer(window, &finger);
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetCursorPosCallback(window, OnCursor);
    glfwSetKeyCallback(window, OnKey);
    // A window that loses focus pauses the level in play, as a phone does for a call.
    glfwSetWindowFocusCallback(window, [](GLFWwindow*, int focused) {
        if (!focused && UIManager::I) UIManager::I->Pause();
    });

    session.runtime().SetDrawCallback([&] {
        int fw = 0, fh = 0;
        glfwGetFramebufferSize(window, &fw, &fh);
        const render::ViewRect v = render::Letterbox(fw, fh, options.width, options.height);
        if (v.width <= 0) return;  // minimised
        const int w = std::min(v.width, options.width * kMaxPictureScale);
        const int h = std::min(v.height, options.height * kMaxPictureScale);
        renderer.Draw(session.scene(), w, h);
    });

    session.Start();
    double last = glfwGetTime();
    while (!glfwWindowShouldClose(window) && !session.runtime().quitRequested()) {
        glfwPollEvents();
        const double now = glfwGetTime();
        const double dt = std::clamp(now - last, 0.0, kMaxFrame);
        last = now;
        session.Frame(float(dt));
        int fw = 0, fh = 0;
        glfwGetFramebufferSize(window, &fw, &fh);
        renderer.Present(fw, fh);
        glfwSwapBuffers(window);
        if (input.replayEnded()) break;
        if (options.levels > 0 && trace.levelsCompleted() + trace.levelsFailed() >= options.levels) break;
    }
    session.runtime().SetDrawCallback(nullptr);
    trace.Finish();
    if (std::string error; !input.SaveRecording(error)) {
        std::fprintf(stderr, "bloomrun: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

}  // namespace bloom::app
