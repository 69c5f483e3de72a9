// Drawing tiny scenes built in code: one offscreen GL context and renderer
// for the whole test program, a runtime per test, and a read-back picture
// with the colour statistics the tests judge by (never exact images).
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Runtime.h"
#include "engine/fx/Fx.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/ui/UI.h"
#include "render/OffscreenContext.h"
#include "render/Renderer.h"

namespace bloom::testing {

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Brightness() const { return (r + g + b) / 3; }
};

// A read-back picture; pixel coordinates are game pixels, origin bottom-left.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // top row first

    Rgb At(int x, int y) const {
        const size_t i = (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
    // The share (0..1) of the pixels in [x0, x1) × [y0, y1) for which `test` holds.
    double Share(int x0, int y0, int x1, int y1, const std::function<bool(Rgb)>& test) const {
        long hits = 0, all = 0;
        for (int y = std::max(y0, 0); y < std::min(y1, height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, width); ++x) {
                ++all;
                hits += test(At(x, y)) ? 1 : 0;
            }
        return all ? double(hits) / double(all) : 0;
    }
    double Share(const std::function<bool(Rgb)>& test) const { return Share(0, 0, width, height, test); }
    // How many distinct colours (quantised to 4 bits a channel) the picture has.
    int DistinctColours() const {
        std::vector<bool> seen(4096);
        int n = 0;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            const int key = (rgba[i] >> 4) << 8 | (rgba[i + 1] >> 4) << 4 | (rgba[i + 2] >> 4);
            if (!seen[size_t(key)]) seen[size_t(key)] = true, ++n;
        }
        return n;
    }
};

// Colour tests for Share: a hue that dominates, brightness.
inline bool Reddish(Rgb c) { return c.r > 120 && c.r > c.g * 2 && c.r > c.b * 2; }
inline bool Bright(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }
inline bool Dark(Rgb c) { return c.Brightness() < 40; }

class RenderTest : public ::testing::Test {
public:
    static constexpr int kWidth = 180, kHeight = 320;

protected:
    static void SetUpTestSuite() {
        if (!context_) context_ = std::make_unique<render::OffscreenContext>();
        context_->MakeCurrent();
        if (!renderer_)
            renderer_ = std::make_unique<render::Renderer>(BLOOM_SOURCE_DIR "/content/fonts/DejaVuSans-Bold.ttf");
    }

    void SetUp() override { Screen::Current() = Screen{kWidth, kHeight}; }

    // A camera 10 units behind the origin, a little above, looking at it.
    Camera& AddCamera(Color background = {0.3f, 0.5f, 0.8f, 1}) {
        GameObject& o = rt.scene().CreateObject("Camera");
        o.tag = "MainCamera";
        o.transform().SetPosition({0, 2, -10});
        o.transform().LookAt({0, 0, 0});
        Camera& c = o.AddComponent<Camera>();
        c.backgroundColor = background;
        return c;
    }
    MeshRenderer& AddShape(const char* name, const char* mesh, Vec3 at, Color color, Transform* parent = nullptr) {
        GameObject& o = rt.scene().CreateObject(name, parent);
        o.transform().SetLocalPosition(at);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.meshName = mesh;
        r.material.color = color;
        return r;
    }
    // A root screen canvas at one pixel per unit.
    GameObject& AddCanvas() {
        GameObject& o = rt.scene().CreateObject("Canvas");
        o.AddComponent<Canvas>();
        o.AddComponent<RectTransform>();
        return o;
    }
    // An element of `size` pixels centred at `centre` on a root canvas.
    GameObject& AddElement(GameObject& parent, const char* name, Vec2 centre, Vec2 size) {
        GameObject& o = rt.scene().CreateObject(name, &parent.transform());
        RectTransform& r = o.AddComponent<RectTransform>();
        r.anchorMin = r.anchorMax = {0, 0};
        r.anchoredPosition = centre;
        r.sizeDelta = size;
        return o;
    }

    Picture Draw() {
        context_->MakeCurrent();
        Screen::Current() = Screen{kWidth, kHeight};
        renderer_->Draw(rt.scene(), kWidth, kHeight);
        Picture p{kWidth, kHeight, {}};
        renderer_->ReadPixels(p.rgba);
        return p;
    }
    render::Renderer& renderer() { return *renderer_; }

    Runtime rt;

private:
    static inline std::unique_ptr<render::OffscreenContext> context_;
    static inline std::unique_ptr<render::Renderer> renderer_;
};

}  // namespace bloom::testing
