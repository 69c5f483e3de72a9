#include "WebGame.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "app/GameSession.h"
#include "app/OpenALAudio.h"
#include "app/InputSource.h"
#include "app/Trace.h"
#include "engine/platform/BrowserKeyValueStore.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/platform/web/LocalStorage.h"
#include "engine/platform/web/WebHaptics.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/GameSounds.h"
#include "game/player/PlayerController.h"
#include "game/stack/StackController.h"
#include "game/ui/UIManager.h"
#include "render/Letterbox.h"
#include "render/Renderer.h"

namespace bloom::app {

namespace {

constexpr const char* kCanvas = "#canvas";
// The longest step one frame may take: a page coming back from the background is not a leap.
constexpr double kMaxFrame = 1.0 / 20.0;
// Pictures beyond twice the game's size, and screens denser than two pixels a
// point, cost more than they show.
constexpr int kMaxPictureScale = 2;
constexpr double kMaxPixelRatio = 2.0;
// The game is 540 wide; its height follows the screen's shape from 9:21 to
// 9:16, and wider screens show the 9:16 view with bars at the sides.
constexpr int kGameWidth = 540;
constexpr double kTallestAspect = 9.0 / 21.0, kWidestAspect = 9.0 / 16.0;

WebGame* current = nullptr;

// clang-format off
// The canvas's box on the page, in CSS pixels, written into `box` (left, top, width, height).
EM_JS(void, bloom_canvas_box, (double* box), {
    const r = Module.canvas.getBoundingClientRect();
    HEAPF64[box >> 3] = r.left;
    HEAPF64[(box >> 3) + 1] = r.top;
    HEAPF64[(box >> 3) + 2] = r.width;
    HEAPF64[(box >> 3) + 3] = r.height;
});
EM_JS(int, bloom_software_gl, (), { return Module.softwareGL ? 1 : 0; });
EM_JS(void, bloom_show_paused, (int on), { if (Module.onPaused) Module.onPaused(!!on); });
// clang-format on

struct Box {
    double left = 0, top = 0, width = 0, height = 0;
};

Box CanvasBox() {
    double b[4] = {};
    bloom_canvas_box(b);
    return {b[0], b[1], b[2], b[3]};
}

int KeyCode(const EmscriptenKeyboardEvent& e) {
    const std::string_view key = e.key;
    if (key == "Enter") return Key::Enter;
    if (key == "Escape") return Key::Escape;
    if (key == "ArrowLeft") return Key::Left;
    if (key == "ArrowRight") return Key::Right;
    if (key == "ArrowUp") return Key::Up;
    if (key == "ArrowDown") return Key::Down;
    if (key.size() == 1 && key[0] >= ' ' && key[0] <= '~')
        return key[0] >= 'a' && key[0] <= 'z' ? key[0] - 'a' + 'A' : key[0];
    return -1;
}

}  // namespace

// The finger: the first touch on the glass steers until it lifts (a second
// one changes nothing), and the mouse does the same where there is no touch.
struct Finger {
    Input* input = nullptr;
    int gameWidth = 0, gameHeight = 0;
    bool enabled = true;  // off while the autopilot or a replay plays
    enum class Holder { None, Touch, Mouse } holder = Holder::None;
    long touchId = 0;
    Box box;

    Vec2 ToGame(double clientX, double clientY, bool* inside) const {
        return render::WindowToGame(clientX - box.left, clientY - box.top, int(std::lround(box.width)),
                                    int(std::lround(box.height)), gameWidth, gameHeight, inside);
    }
    void Down(Holder by, double x, double y) {
        bool inside = false;
        const Vec2 p = ToGame(x, y, &inside);
        if (holder != Holder::None || !inside) return;
        holder = by;
        input->PointerDown(p);
    }
    void Move(double x, double y) { input->PointerMove(ToGame(x, y, nullptr)); }
    void Up(double x, double y) {
        input->PointerUp(ToGame(x, y, nullptr));
        holder = Holder::None;
    }
};

struct WebGame::Parts {
    Trace trace;
    Observe::Scope observing;
    LocalStorage storage;
    BrowserKeyValueStore* store = nullptr;  // owned by the session's runtime
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
    std::unique_ptr<GameSession> session;
    std::unique_ptr<render::Renderer> renderer;
    std::unique_ptr<InputSource> input;
    Finger finger;
    int gameWidth = kGameWidth, gameHeight = 960;
    int framebufferWidth = 0, framebufferHeight = 0;
    bool resized = true;
    // Frame statistics for the page's benchmark: intervals between animation
    // frames and the time the game spent in them, over the last frames.
    long frames = 0;
    double intervalSum = 0, workSum = 0;
    int window = 0;

    explicit Parts(const Options& options) : trace(options.tracePath, Trace::Report::None), observing(trace) {}
};

WebGame* WebGame::Current() { return current; }

WebGame::WebGame(const Options& options) : parts_(std::make_unique<Parts>(options)) {
    Parts& p = *parts_;
    if (!p.trace.ok()) throw std::runtime_error(p.trace.error());

    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = false;  // the picture's alpha is drawing state, never transparency
    attributes.depth = false;  // the renderer draws into its own picture and shows it
    attributes.stencil = false;
    attributes.antialias = false;
    p.gl = emscripten_webgl_create_context(kCanvas, &attributes);
    if (p.gl <= 0) throw std::runtime_error("this browser has no WebGL 2");
    emscripten_webgl_make_context_current(p.gl);

    // The game's shape comes from the canvas's at start; later resizes and
    // turns of the phone letterbox that same view into the new canvas.
    const Box box = CanvasBox();
    const double aspect = box.height > 0 ? std::clamp(box.width / box.height, kTallestAspect, kWidestAspect)
                                         : kWidestAspect;
    p.gameHeight = int(std::lround(kGameWidth / aspect));
    Screen::Current() = Screen{p.gameWidth, p.gameHeight};

    HostServices services;
    auto store = std::make_unique<BrowserKeyValueStore>(p.storage);
    p.store = store.get();
    services.store = std::move(store);
    services.haptics = std::make_unique<WebHaptics>();
    // Emscripten's OpenAL plays through WebAudio, which the browser lets sound after the first touch.
    services.audio = OpenALAudio::Open(GameSounds::MakeBank());
    p.session = std::make_unique<GameSession>(options, std::move(services));
    // Multisampling costs a software renderer more than it can spare, and a
    // screen of two pixels a point hardly needs it.
    const bool smooth = !bloom_software_gl() && emscripten_get_device_pixel_ratio() < 2;
    p.renderer = std::make_unique<render::Renderer>(p.session->contentDir() + "/fonts/DejaVuSans-Bold.ttf",
                                                    smooth ? 4 : 1);
    p.input = std::make_unique<InputSource>(*p.session, options, options.autopilot);

    p.finger.input = &p.session->runtime().input();
    p.finger.gameWidth = p.gameWidth;
    p.finger.gameHeight = p.gameHeight;
    p.finger.enabled = !p.input->replaying() && !p.input->piloted();
    p.finger.box = box;

    auto touch = [](int type, const EmscriptenTouchEvent* e, void* user) -> EM_BOOL {
        Finger& f = *static_cast<Finger*>(user);
        if (!f.enabled) return EM_TRUE;
        for (int i = 0; i < e->numTouches; ++i) {
            const EmscriptenTouchPoint& t = e->touches[i];
            if (!t.isChanged) continue;
            const bool mine = f.holder == Finger::Holder::Touch && t.identifier == f.touchId;
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART && f.holder == Finger::Holder::None) {
                f.touchId = t.identifier;
                f.Down(Finger::Holder::Touch, t.clientX, t.clientY);
            } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE && mine) {
                f.Move(t.clientX, t.clientY);
            } else if ((type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) && mine) {
                f.Up(t.clientX, t.clientY);
            }
        }
        return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
    };
    emscripten_set_touchstart_callback(kCanvas, &p.finger, true, touch);
    emscripten_set_touchmove_callback(kCanvas, &p.finger, true, touch);
    emscripten_set_touchend_callback(kCanvas, &p.finger, true, touch);
    emscripten_set_touchcancel_callback(kCanvas, &p.finger, true, touch);

    auto mouse = [](int type, const EmscriptenMouseEvent* e, void* user) -> EM_BOOL {
        Finger& f = *static_cast<Finger*>(user);
        if (!f.enabled || e->button != 0) return EM_FALSE;
        const bool mine = f.holder == Finger::Holder::Mouse;
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) f.Down(Finger::Holder::Mouse, e->clientX, e->clientY);
        if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && mine) f.Move(e->clientX, e->clientY);
        if (type == EMSCRIPTEN_EVENT_MOUSEUP && mine) f.Up(e->clientX, e->clientY);
        return mine || type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    };
    emscripten_set_mousedown_callback(kCanvas, &p.finger, true, mouse);
    // A drag that leaves the canvas still moves, and a release anywhere ends it.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &p.finger, true, mouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &p.finger, true, mouse);

    auto key = [](int type, const EmscriptenKeyboardEvent* e, void* user) -> EM_BOOL {
        Finger& f = *static_cast<Finger*>(user);
        const int code = KeyCode(*e);
        if (code < 0 || e->repeat) return EM_FALSE;
        if (type == EMSCRIPTEN_EVENT_KEYDOWN) f.input->KeyDown(code);
        if (type == EMSCRIPTEN_EVENT_KEYUP) f.input->KeyUp(code);
        return EM_TRUE;
    };
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &p.finger, true, key);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &p.finger, true, key);

    auto resize = [](int, const EmscriptenUiEvent*, void* user) -> EM_BOOL {
        static_cast<Parts*>(user)->resized = true;
        return EM_FALSE;
    };
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &p, true, resize);
    emscripten_set_orientationchange_callback(&p, true, [](int, const EmscriptenOrientationChangeEvent*, void* user) {
        static_cast<Parts*>(user)->resized = true;
        return EM_FALSE;
    });
    emscripten_set_visibilitychange_callback(this, true, [](int, const EmscriptenVisibilityChangeEvent* e, void* g) {
        if (e->hidden) static_cast<WebGame*>(g)->Pause();
        return EM_FALSE;
    });
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true,
                                 [](int, const EmscriptenFocusEvent*, void* g) {
                                     static_cast<WebGame*>(g)->Pause();
                                     return EM_FALSE;
                                 });

    p.session->runtime().SetDrawCallback([&p] {
        const render::ViewRect v =
            render::Letterbox(p.framebufferWidth, p.framebufferHeight, p.gameWidth, p.gameHeight);
        if (v.width <= 0) return;
        p.renderer->Draw(p.session->scene(), std::min(v.width, p.gameWidth * kMaxPictureScale),
                         std::min(v.height, p.gameHeight * kMaxPictureScale));
    });
    p.session->Start();
    current = this;
}

WebGame::~WebGame() {
    if (current == this) current = nullptr;
    emscripten_html5_remove_all_event_listeners();
    parts_->session->runtime().SetDrawCallback(nullptr);
}

void WebGame::Frame(double nowMs) {
    Parts& p = *parts_;
    if (p.resized) {
        // The canvas's CSS box follows the page; its pixels follow the screen's density.
        p.resized = false;
        p.finger.box = CanvasBox();
        const double ratio = std::min(emscripten_get_device_pixel_ratio(), kMaxPixelRatio);
        p.framebufferWidth = std::max(1, int(std::lround(p.finger.box.width * ratio)));
        p.framebufferHeight = std::max(1, int(std::lround(p.finger.box.height * ratio)));
        emscripten_set_canvas_element_size(kCanvas, p.framebufferWidth, p.framebufferHeight);
    }
    const double dt = lastMs_ < 0 ? 1.0 / 60.0 : std::clamp((nowMs - lastMs_) / 1000.0, 0.0, kMaxFrame);
    if (lastMs_ >= 0) p.intervalSum += nowMs - lastMs_;
    lastMs_ = nowMs;
    if (paused_) return;
    // A page cannot close its tab: leaving from the pause overlay starts the page afresh at the menu.
    if (p.session->runtime().quitRequested()) {
        emscripten_run_script("location.reload()");
        paused_ = true;
        return;
    }
    const double start = emscripten_get_now();
    p.session->Frame(float(dt));
    p.renderer->Present(p.framebufferWidth, p.framebufferHeight);
    p.workSum += emscripten_get_now() - start;
    ++p.frames;
    ++p.window;
}

void WebGame::Pause() {
    if (paused_) return;
    paused_ = true;
    // A level in play comes back under the game's own pause overlay; the sound holds meanwhile.
    if (UIManager::I) UIManager::I->Pause();
    AudioDevice& audio = parts_->session->runtime().audio();
    audioWasPaused_ = audio.paused();
    audio.SetPaused(true);
    Flush();
    bloom_show_paused(1);
}

void WebGame::Resume() {
    if (!paused_) return;
    paused_ = false;
    lastMs_ = -1;  // the time away is not played
    parts_->session->runtime().audio().SetPaused(audioWasPaused_);
    bloom_show_paused(0);
}

void WebGame::Flush() { parts_->store->Flush(); }

const std::string& WebGame::StateJson() {
    Parts& p = *parts_;
    auto x = [](const Transform* t) { return t ? double(t->position().x) : 0.0; };
    const PlayerController* woman = PlayerController::I;
    const StackController* hand = StackController::I;
    const UIManager* ui = UIManager::I;
    std::string title = ui && ui->txt.level ? ui->txt.level->text() : "";
    // Where the page's tests look for her and for the title, in game pixels from the bottom left.
    Vec3 feet{};
    if (const Camera* camera = Camera::main(p.session->scene()); camera && woman)
        feet = camera->WorldToScreenPoint(woman->transform().position());
    Color torso{};
    if (GameObject* o = p.session->scene().Find("Torso"))
        if (const MeshRenderer* r = o->GetComponent<MeshRenderer>()) torso = r->material.color;
    Rect titleRect{};
    if (ui && ui->txt.level && ui->txt.level->rectTransform()) titleRect = ui->txt.level->rectTransform()->ScreenRect();
    const double window = p.window > 0 ? p.window : 1;
    char places[256];
    std::snprintf(places, sizeof places,
                  "\"feet\":[%.1f,%.1f],\"torso\":[%.3f,%.3f,%.3f],\"titleRect\":[%.1f,%.1f,%.1f,%.1f],",
                  double(feet.x), double(feet.y), double(torso.r), double(torso.g), double(torso.b),
                  double(titleRect.xMin()), double(titleRect.yMin()), double(titleRect.xMax() - titleRect.xMin()),
                  double(titleRect.yMax() - titleRect.yMin()));
    char numbers[320];
    std::snprintf(numbers, sizeof numbers,
                  "\"womanX\":%.4f,\"handX\":%.4f,\"paused\":%s,\"frames\":%ld,\"frameMs\":%.3f,\"workMs\":%.3f,"
                  "\"levelsCompleted\":%d,\"gameWidth\":%d,\"gameHeight\":%d,\"pictureWidth\":%d,\"pictureHeight\":%d",
                  x(woman ? &woman->transform() : nullptr), x(hand ? hand->parentPos : nullptr),
                  paused_ ? "true" : "false", p.frames, p.intervalSum / window, p.workSum / window,
                  p.trace.levelsCompleted(), p.gameWidth, p.gameHeight, p.renderer->width(), p.renderer->height());
    p.intervalSum = p.workSum = 0;
    p.window = 0;
    // Phase and title are the game's own words: plain ASCII, no quotes to escape.
    state_ = "{\"phase\":\"" + p.trace.phase() + "\",\"title\":\"" + title + "\"," + places + numbers + "}";
    return state_;
}

}  // namespace bloom::app
