#include "Renderer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <typeinfo>

#include "Letterbox.h"
#include "Shaders.h"
#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMesh.h"

namespace bloom::render {

namespace {

// The dynamic type of a component, named without an expression that reads as a side effect inside typeid.
const std::type_info& TypeOf(const Component& c) { return typeid(c); }

// The look of the world: light from the upper right behind the camera.
const Vec3 kLightDir = Vec3{0.35f, 0.85f, -0.45f}.Normalized();
constexpr Vec3 kLightColor{0.62f, 0.60f, 0.56f};
constexpr Vec3 kSkyAmbient{0.60f, 0.63f, 0.70f};
constexpr Vec3 kGroundAmbient{0.42f, 0.38f, 0.36f};
constexpr Vec3 kShadowColor{0.10f, 0.12f, 0.22f};
constexpr Vec3 kRimColor{0.26f, 0.25f, 0.24f};
// A flat thing wider than this is a ground layer, drawn last (sorted as if this far, less its height).
constexpr float kLayerExtent = 20, kLayerDepth = 1e6f;
// Pieces of a ground layer overlap this far (world units), and reach this far under a higher layer besides.
constexpr float kLayerSeam = 0.02f;
// Outlines are this many pixels wide at a picture 960 pixels high.
constexpr float kOutlinePixels = 2.2f, kOutlineLeastPixels = 1.3f;
// Things smaller than this on screen (pixels) are drawn without one: it would only smudge them.
constexpr float kOutlineMinPixels = 14;
constexpr float kFogStart = 45, kFogEnd = 170;
// Blob shadows fade out as their object rises this far above the ground.
constexpr float kShadowFadeHeight = 5;
constexpr float kShadowStrength = 0.5f;
constexpr float kGroundSearch = 30;
// The dark rim round every text, in distance-field units (about a fortieth of a line).
constexpr float kTextRim = 0.14f;
// A pressed button sinks to this size and shade while the finger is on it.
constexpr float kPressedScale = 0.93f, kPressedShade = 0.82f;
// An "off" icon is never fainter than this, so its slash reads even when the game dims it.
constexpr float kOffIconAlpha = 0.75f;
// A software GL works out the vertices and sorts the triangles into tiles on
// the calling thread, and shades them on its own threads only once the
// picture is flushed: handed over every so many triangles, it shades the first
// ones while this thread sets up the rest (a GPU driver takes it as a hint).
// A multisampled picture draws slower so (measured with four samples), and is
// handed over whole.
constexpr int kFlushTriangles = 3000;

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Vec3 Rgb(Color c) { return {c.r, c.g, c.b}; }

void Uniform3(GLint at, Vec3 v) { glUniform3f(at, v.x, v.y, v.z); }

// The world box of a mesh's own box a..b under a matrix.
void WorldBounds(Vec3 a, Vec3 b, const Mat4& m, Vec3& lo, Vec3& hi) {
    const Vec3 c = m.TransformPoint((a + b) * 0.5f);
    const Vec3 e = (b - a) * 0.5f;
    Vec3 r;
    for (int row = 0; row < 3; ++row)
        r[row] = std::fabs(m.at(row, 0)) * e.x + std::fabs(m.at(row, 1)) * e.y + std::fabs(m.at(row, 2)) * e.z;
    lo = c - r;
    hi = c + r;
}

// A rectangle of interface units laid out the way RectTransform does it, for
// canvases in the world (whose units are not screen pixels).
struct UiFrame {
    Rect rect;
    Vec2 unit{1, 1};
    Vec2 size;
};

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

UiFrame ResolveInCanvas(const RectTransform& r, const GameObject& canvasObject) {
    if (&r.gameObject() == &canvasObject) {
        UiFrame f;
        f.size = r.sizeDelta;
        f.rect = Rect{-r.sizeDelta.x * r.pivot.x, -r.sizeDelta.y * r.pivot.y, r.sizeDelta.x, r.sizeDelta.y};
        return f;
    }
    UiFrame parent;
    parent.size = {100, 100};
    parent.rect = Rect{-50, -50, 100, 100};
    for (const Transform* t = r.transform().parent(); t; t = t->parent()) {
        if (const RectTransform* p = t->gameObject().GetComponent<RectTransform>()) {
            parent = ResolveInCanvas(*p, canvasObject);
            break;
        }
        if (&t->gameObject() == &canvasObject) break;
    }
    const Vec2 pmin = parent.rect.min(), psize = parent.rect.size();
    const Vec2 aMin = pmin + Mul(r.anchorMin, psize), aMax = pmin + Mul(r.anchorMax, psize);
    const Vec3 ls = r.transform().localScale();
    UiFrame f;
    f.size = Mul(parent.size, r.anchorMax - r.anchorMin) + r.sizeDelta;
    f.unit = Mul(parent.unit, Vec2{ls.x, ls.y});
    const Vec2 pivot = aMin + Mul(aMax - aMin, r.pivot) + Mul(r.anchoredPosition, parent.unit);
    const Vec2 sizeUnits = Mul(f.size, f.unit);
    const Vec2 corner = pivot - Mul(sizeUnits, r.pivot);
    f.rect = Rect{corner.x, corner.y, sizeUnits.x, sizeUnits.y};
    return f;
}

// Screen rotation of an interface element: its own and its parents' turns
// about their pivots, as a 2D affine map (x' = a x + b y + c, y' = d x + e y + f).
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 0, e = 1, f = 0;
    Vec2 operator()(Vec2 p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }
    Affine2 then(const Affine2& o) const {  // o after this
        return {o.a * a + o.b * d, o.a * b + o.b * e, o.a * c + o.b * f + o.c,
                o.d * a + o.e * d, o.d * b + o.e * e, o.d * c + o.e * f + o.f};
    }
    static Affine2 RotationAbout(Vec2 pivot, float degrees) {
        const float r = degrees * Mathf::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
        return {cs, -sn, pivot.x - cs * pivot.x + sn * pivot.y, sn, cs, pivot.y - sn * pivot.x - cs * pivot.y};
    }
};

Affine2 ScreenTurn(const RectTransform& r, bool& turned) {
    Affine2 m;
    turned = false;
    for (const Transform* t = &r.transform(); t; t = t->parent()) {
        const RectTransform* e = t->gameObject().GetComponent<RectTransform>();
        if (!e) break;
        const Quat q = t->localRotation();
        if (q.z == 0 && q.x == 0 && q.y == 0) continue;
        float z = q.EulerAngles().z;
        if (std::fabs(z) < 1e-3f) continue;
        m = m.then(Affine2::RotationAbout(e->ScreenPivot(), z));
        turned = true;
    }
    return m;
}

// A shader's source with `definition` ("NAME" or "NAME value") defined, after its #version line.
std::string WithDefine(std::string s, const std::string& definition) {
    s.insert(s.find('\n') + 1, "#define " + definition + "\n");
    return s;
}

bool IsMeshRenderer(const Component& c) {
    const std::type_info& t = typeid(c);
    return t == typeid(MeshRenderer) || t == typeid(SkinnedMeshRenderer);
}

}  // namespace

Renderer::Renderer(const std::string& fontPath, int samples) : samples_(samples) {
    font_.Load(fontPath);
    font_.Upload();
    mesh_.Build("mesh", shaders::kMeshVertex, shaders::kMeshFragment);
    // The fading variant discards; the plain one keeps early depth testing.
    meshDissolve_.Build("mesh (dissolving)", shaders::kMeshVertex,
                        WithDefine(shaders::kMeshFragment, "DISSOLVE").c_str());
    // Ground layers are flat: lit per vertex, fogged per pixel.
    meshFlat_.Build("mesh (flat)", WithDefine(shaders::kMeshVertex, "FLAT").c_str(),
                    WithDefine(shaders::kMeshFragment, "FLAT").c_str());
    meshOneColour_.Build("mesh (one colour)",
                         WithDefine(WithDefine(shaders::kMeshVertex, "FLAT"), "ONE_COLOUR").c_str(),
                         WithDefine(WithDefine(shaders::kMeshFragment, "FLAT"), "ONE_COLOUR").c_str());
    outline_.Build("outline", shaders::kOutlineVertex, shaders::kOutlineFragment);
    sky_.Build("sky", shaders::kSkyVertex, shaders::kSkyFragment);
    blob_.Build("blob shadow", shaders::kBlobVertex, shaders::kBlobFragment);
    glGenVertexArrays(1, &emptyVao_);
    glGenBuffers(1, &instanceVbo_);
    glGenVertexArrays(1, &blobVao_);
    glGenBuffers(1, &blobVbo_);
    glBindVertexArray(blobVao_);
    glBindBuffer(GL_ARRAY_BUFFER, blobVbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

Renderer::~Renderer() {
    glDeleteVertexArrays(1, &emptyVao_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &blobVao_);
    glDeleteBuffers(1, &blobVbo_);
}

void Renderer::Draw(Scene& scene, int width, int height) {
    ++frame_;
    stats_ = RenderStats{};
    time_ = Time::Now().time;
    target_.Bind(width, height, samples_);

    Camera* camera = Camera::main(scene);
    const Screen& screen = Screen::Current();
    if (camera) {
        const Transform& ct = camera->transform();
        cameraPos_ = ct.position();
        const Quat rot = ct.rotation();
        cameraForward_ = rot * Vec3::Forward();
        cameraRight_ = rot * Vec3::Right();
        cameraUp_ = rot * Vec3::Up();
        const Mat4 view = Mat4::View(cameraPos_, rot);
        const float nearZ = std::max(camera->nearClipPlane, 0.01f);
        const float farZ = std::max(camera->farClipPlane, nearZ + 0.1f);
        viewProj_ = Mat4::Perspective(camera->fieldOfView, screen.aspect(), nearZ, farZ) * view;
        tanHalfFov_ = std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
        farZ_ = farZ;
        // The view's planes from the matrix rows (w ± x, w ± y, w ± z), normalised.
        const Mat4& m = viewProj_;
        for (int i = 0; i < 6; ++i) {
            const int row = i / 2;
            const float sign = i % 2 == 0 ? 1.0f : -1.0f;
            Plane4 p{m.at(3, 0) + sign * m.at(row, 0), m.at(3, 1) + sign * m.at(row, 1),
                     m.at(3, 2) + sign * m.at(row, 2), m.at(3, 3) + sign * m.at(row, 3)};
            const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (len > 0) p = {p.x / len, p.y / len, p.z / len, p.w / len};
            frustum_[size_t(i)] = p;
        }
        fogColor_ = Lerp(Rgb(camera->backgroundColor), Vec3{1, 1, 1}, 0.6f);  // the horizon
    }

    skyHidden_ = false;
    Gather(scene);

    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Alpha is drawing state (the shadows' mask), kept at 0 outside the shadow pass.
    const Color bg = camera ? camera->backgroundColor : Color{0.1f, 0.1f, 0.12f, 1};
    glClearColor(bg.r, bg.g, bg.b, 0);
    // Stencil with depth: the packed buffer is then cleared with plain stores
    // (a software rasteriser keeps the untouched stencil bits pixel by pixel).
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    if (camera) {
        DrawMeshes(opaque_, false);
        if (!skyHidden_) DrawSky(camera);
        DrawShadows();
        DrawMeshes(transparent_, true);
        DrawWorldQuads();
        // The world is whole: let it be shaded while the interface is laid out.
        Flush();
    }
    DrawInterface();
    target_.Resolve();
    meshes_.Trim(frame_);
}

void Renderer::Present(int fbWidth, int fbHeight) {
    const ViewRect v = Letterbox(fbWidth, fbHeight, target_.width(), target_.height());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, fbWidth, fbHeight);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (v.width > 0) target_.BlitToWindow(v.x, v.y, v.width, v.height);
    // The picture's alpha is drawing state; a window shows opaque.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

// ---- gathering ----

void Renderer::Gather(Scene& scene) {
    opaque_.clear();
    transparent_.clear();
    casters_.clear();
    blobs_.clear();
    labels_.clear();
    particles_.clear();
    worldCanvases_.clear();
    screenCanvases_.clear();
    pressed_ = nullptr;
    for (const auto& o : scene.objects())
        if (!o->transform().parent()) Visit(*o, Mat4::Identity(), nullptr, 0, nullptr);
    PlaceShadows();
    CutCoveredLayers();
    // Lowest sorting order first, scene order among equals; an insertion sort
    // keeps that order and needs no buffer (a scene has a handful of canvases).
    for (size_t i = 1; i < screenCanvases_.size(); ++i)
        for (size_t j = i; j > 0 && screenCanvases_[j]->sortingOrder < screenCanvases_[j - 1]->sortingOrder; --j)
            std::swap(screenCanvases_[j], screenCanvases_[j - 1]);
}

void Renderer::Visit(GameObject& o, const Mat4& parent, const RigPose* rig, int rigLevel, const Animator* model) {
    if (!o.activeSelf() || o.destroyed()) return;
    const Transform& t = o.transform();
    Vec3 position = t.localPosition();
    Quat rotation = t.localRotation();
    Vec3 scale = t.localScale();

    const Animator* animator = nullptr;
    const Canvas* canvas = nullptr;
    for (const auto& c : o.components()) {
        const std::type_info& type = TypeOf(*c);
        if (type == typeid(Animator) && c->isLive())
            animator = static_cast<const Animator*>(c.get());
        else if (type == typeid(Canvas) && c->isLive())
            canvas = static_cast<const Canvas*>(c.get());
        else if (type == typeid(EventSystem) && c->isLive())
            pressed_ = static_cast<const EventSystem*>(c.get())->pressed();
    }
    const PartPose* pose = nullptr;
    if (animator) model = animator;
    if (animator && rigLevel < int(rigs_.size())) {
        rigs_[size_t(rigLevel)].From(*animator, time_);
        rig = &rigs_[size_t(rigLevel)];
        ++rigLevel;
        pose = &(*rig)[Part::Root];
    } else if (rig) {
        if (const Part part = PartFromName(o.name); part != Part::None) pose = &(*rig)[part];
    }
    if (pose) {
        position += pose->position;
        rotation = rotation * pose->rotation;
        scale = Vec3::Scale(scale, pose->scale);
    }
    const Mat4 world = parent * Mat4::TRS(position, rotation, scale);

    if (canvas) {
        // The interface below a canvas is laid out by rect transforms, not drawn as world objects.
        if (canvas->isRootCanvas()) {
            if (t.parent())
                worldCanvases_.push_back({canvas, world});
            else
                screenCanvases_.push_back(const_cast<Canvas*>(canvas));
        }
        return;
    }
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (IsMeshRenderer(*c)) {
            AddMesh(static_cast<const MeshRenderer&>(*c), world, model);
        } else {
            const std::type_info& type = TypeOf(*c);
            if (type == typeid(TextMesh)) {
                if (!static_cast<const TextMesh&>(*c).text().empty()) labels_.push_back({c.get(), world});
            } else if (type == typeid(ParticleSystem)) {
                if (static_cast<const ParticleSystem&>(*c).particleCount() > 0) particles_.push_back({c.get(), world});
            }
        }
    }
    for (Transform* child : t.children()) Visit(child->gameObject(), world, rig, rigLevel, model);
}

void Renderer::AddMesh(const MeshRenderer& r, const Mat4& world, const Animator* model) {
    const Mesh* mesh = r.mesh();
    if (!mesh || mesh->triangles.empty()) return;
    const float dissolve = Mathf::Clamp01(r.material.GetFloat("_Dissolve", 0));
    if (dissolve >= 1) return;
    const Color color = r.material.color;
    if (color.a <= 0.002f) return;
    const GpuMesh& gpu = meshes_.Get(*mesh, frame_);
    Vec3 lo, hi;
    WorldBounds(gpu.boundsMin, gpu.boundsMax, world, lo, hi);
    if (!InView(lo, hi)) return;
    const float depth = Vec3::Dot((lo + hi) * 0.5f - cameraPos_, cameraForward_);
    // Its size on screen picks how finely a round primitive is drawn.
    const float extent = std::max(hi.x - lo.x, std::max(hi.y - lo.y, hi.z - lo.z));
    const float toPixels = depth > 0.01f ? float(target_.height()) / (2 * depth * tanHalfFov_) : 1e9f;
    const float pixels = extent * toPixels;
    // Across its own y axis (how wide a cylinder or a cone stands).
    auto axis = [&](int col) {
        return std::sqrt(world.at(0, col) * world.at(0, col) + world.at(1, col) * world.at(1, col) +
                         world.at(2, col) * world.at(2, col));
    };
    const Vec3 own = gpu.boundsMax - gpu.boundsMin;
    const float across = std::max(axis(0) * own.x, axis(2) * own.z) * toPixels;
    const float perUnit = std::max(axis(0), std::max(axis(1), axis(2))) * toPixels;
    // Broad layers (the ground, the track) go after everything standing on
    // them, the highest first, so that early depth tests spare the pixels
    // they would shade under it.
    const bool layer = std::max(hi.x - lo.x, hi.z - lo.z) > kLayerExtent && hi.y - lo.y < 0.5f;
    const Mesh* drawn = lods_.For(r, mesh, pixels, across, perUnit);
    const bool outline = r.outline && pixels >= kOutlineMinPixels;
    const float key = layer ? kLayerDepth - hi.y : depth;
    const bool opaqueTop = layer && color.a >= 0.999f && dissolve <= 0 && FillsItsTop(r, *mesh, world);
    // A plane of one colour all over (its vertex colours all alike) and no outline can be drawn in pieces.
    Primitive shape;
    const bool rectangle = opaqueTop && !outline && r.gradientBottom == r.gradientTop &&
                           Primitives::Parse(r.meshName, shape) && shape == Primitive::Plane;
    MeshItem item{drawn, world, color, dissolve, key, world.Determinant3() < 0, outline, layer, rectangle, lo, hi};
    (color.a < 0.999f ? transparent_ : opaque_).push_back(item);
    if (opaqueTop && !skyHidden_) skyHidden_ = CoversView(hi.y, lo, hi);

    if (r.castShadow) casters_.push_back({lo, hi, model, &r.scene()});
}

void Renderer::PlaceShadows() {
    // One shadow per animated model (the union of its casting parts), one per other caster.
    std::sort(casters_.begin(), casters_.end(),
              [](const Caster& a, const Caster& b) { return std::less<const void*>()(a.model, b.model); });
    for (size_t i = 0; i < casters_.size();) {
        Vec3 lo = casters_[i].lo, hi = casters_[i].hi;
        size_t j = i + 1;
        if (casters_[i].model)
            for (; j < casters_.size() && casters_[j].model == casters_[i].model; ++j) {
                lo = Vec3::Min(lo, casters_[j].lo);
                hi = Vec3::Max(hi, casters_[j].hi);
            }
        const Scene& scene = *casters_[i].scene;
        i = j;
        const Vec3 centre = (lo + hi) * 0.5f;
        float ground = 0;
        if (const PhysicsWorld* physics = scene.Service<PhysicsWorld>()) {
            RaycastHit hit;
            if (physics->Raycast(Ray(Vec3{centre.x, lo.y + 0.01f, centre.z}, Vec3::Down()), hit, kGroundSearch,
                                 LayerMask::DefaultRaycastLayers, false))
                ground = hit.point.y;
        }
        const float height = lo.y - ground;
        if (height < -0.25f) continue;  // under the ground
        const float fade = Mathf::Clamp01(1 - std::max(height, 0.0f) / kShadowFadeHeight);
        if (fade <= 0) continue;
        // A little beyond the footprint, spreading as the caster rises.
        const float spread = 1 + 0.15f * std::max(height, 0.0f);
        const float margin = 0.1f + 0.1f * std::max(hi.x - lo.x, hi.z - lo.z);
        blobs_.push_back({Vec3{centre.x, ground, centre.z}, (0.5f * (hi.x - lo.x) + margin) * spread,
                          (0.5f * (hi.z - lo.z) + margin) * spread, kShadowStrength * fade});
    }
}

bool Renderer::Subtract(const Patch& from, const Patch& hole) {
    if (hole.x0 >= from.x1 || hole.x1 <= from.x0 || hole.z0 >= from.z1 || hole.z1 <= from.z0) {
        patches_.push_back(from);
        return false;
    }
    const float midX0 = std::max(from.x0, hole.x0 - kLayerSeam), midX1 = std::min(from.x1, hole.x1 + kLayerSeam);
    for (const Patch& p : {Patch{from.x0, from.z0, hole.x0, from.z1}, Patch{hole.x1, from.z0, from.x1, from.z1},
                           Patch{midX0, from.z0, midX1, hole.z0}, Patch{midX0, hole.z1, midX1, from.z1}})
        if (!p.empty()) patches_.push_back(p);
    return true;
}

void Renderer::CutCoveredLayers() {
    const size_t count = opaque_.size();
    bool cut = false;
    for (size_t i = 0; i < count; ++i) {
        const MeshItem low = opaque_[i];
        if (!low.rectangle) continue;
        patches_.clear();
        patches_.push_back({low.lo.x, low.lo.z, low.hi.x, low.hi.z});
        bool changed = false;
        for (size_t j = 0; j < count; ++j) {
            const MeshItem& high = opaque_[j];
            const float rise = high.hi.y - low.hi.y, above = cameraPos_.y - high.hi.y;
            if (!high.rectangle || rise <= 0 || above <= 0) continue;
            // Seen past the higher one's edge, the lower one shows a little way
            // under it (as far in as the rise times the slope of the sight line):
            // that strip stays.
            float reach = 0;
            for (float x : {high.lo.x, high.hi.x})
                for (float z : {high.lo.z, high.hi.z})
                    reach = std::max(reach, std::hypot(x - cameraPos_.x, z - cameraPos_.z));
            const float margin = rise * reach / above + kLayerSeam;
            const Patch hole{high.lo.x + margin, high.lo.z + margin, high.hi.x - margin, high.hi.z - margin};
            if (hole.empty()) continue;
            const size_t before = patches_.size();
            bool hit = false;
            for (size_t k = 0; k < before; ++k) hit = Subtract(patches_[k], hole) || hit;
            patches_.erase(patches_.begin(), patches_.begin() + long(before));
            changed = changed || hit;
        }
        if (!changed) continue;
        // The pieces: the plane's own box stretched over each patch, at its height,
        // unturned (a plane of one colour facing up looks the same turned or not).
        const GpuMesh& gpu = meshes_.Get(*low.mesh, frame_);
        const float spanX = gpu.boundsMax.x - gpu.boundsMin.x, spanZ = gpu.boundsMax.z - gpu.boundsMin.z;
        if (spanX <= 0 || spanZ <= 0) continue;
        for (const Patch& p : patches_) {
            MeshItem piece = low;  // a rectangle still, but neither cut again nor cutting (see the loops above)
            piece.mirrored = false;
            piece.model = Mat4{};
            piece.model.at(0, 0) = (p.x1 - p.x0) / spanX;
            piece.model.at(0, 3) = p.x0 - piece.model.at(0, 0) * gpu.boundsMin.x;
            piece.model.at(1, 3) = low.hi.y - gpu.boundsMax.y;
            piece.model.at(2, 2) = (p.z1 - p.z0) / spanZ;
            piece.model.at(2, 3) = p.z0 - piece.model.at(2, 2) * gpu.boundsMin.z;
            piece.lo = {p.x0, low.lo.y, p.z0};
            piece.hi = {p.x1, low.hi.y, p.z1};
            opaque_.push_back(piece);
        }
        opaque_[i].mesh = nullptr;  // replaced by its pieces
        cut = true;
    }
    if (cut) std::erase_if(opaque_, [](const MeshItem& m) { return m.mesh == nullptr; });
}

bool Renderer::FillsItsTop(const MeshRenderer& r, const Mesh& mesh, const Mat4& world) {
    Primitive p;
    if (!Primitives::Parse(r.meshName, p) || (p != Primitive::Plane && p != Primitive::Cube)) return false;
    const bool plain = r.gradientBottom == Color::White() && r.gradientTop == Color::White();
    if (&mesh != (plain ? &Primitives::Shared(p) : &Primitives::Shared(p, r.gradientBottom, r.gradientTop)))
        return false;
    // Turned only about the vertical by quarter turns (or not at all), the plane facing up:
    // then its top is the whole top of its world box.
    constexpr float kFlat = 1e-5f;
    auto zero = [&](int row, int col) { return std::fabs(world.at(row, col)) <= kFlat; };
    if (!zero(1, 0) || !zero(1, 2) || !zero(0, 1) || !zero(2, 1) || world.at(1, 1) <= 0) return false;
    return (zero(0, 0) || zero(0, 2)) && (zero(2, 0) || zero(2, 2));
}

bool Renderer::CoversView(float top, Vec3 lo, Vec3 hi) const {
    if (cameraPos_.y <= top) return false;
    // The view's corners seen on the plane y = top bound the patch of it that the
    // picture shows (a convex one while all of them look down onto it): inside
    // the layer's rectangle and nearer than the far plane, the layer covers it all.
    const float aspect = Screen::Current().aspect();
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            const Vec3 d = cameraForward_ + cameraRight_ * (sx * tanHalfFov_ * aspect) + cameraUp_ * (sy * tanHalfFov_);
            if (d.y >= -1e-4f) return false;
            const float t = (top - cameraPos_.y) / d.y;  // the distance along the forward axis
            if (t >= farZ_ * 0.999f) return false;
            const Vec3 at = cameraPos_ + d * t;
            if (at.x <= lo.x || at.x >= hi.x || at.z <= lo.z || at.z >= hi.z) return false;
        }
    return true;
}

bool Renderer::InView(Vec3 lo, Vec3 hi) const {
    const Vec3 centre = (lo + hi) * 0.5f;
    const float radius = ((hi - lo) * 0.5f).Magnitude();
    // Past the end of the fog a thing is the horizon's colour: not worth drawing.
    if (Vec3::Dot(centre - cameraPos_, cameraForward_) - radius > kFogEnd) return false;
    for (const Plane4& p : frustum_)
        if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) return false;
    return true;
}

// ---- world ----

void Renderer::DrawSky(const Camera* camera) {
    const Vec3 zenith = Rgb(camera->backgroundColor);
    const Vec3 horizon = fogColor_;
    const float tanHalf = std::tan(camera->fieldOfView * 0.5f * Mathf::Deg2Rad);
    const float aspect = Screen::Current().aspect();
    // Drawn after the opaque meshes at the far plane, so only uncovered pixels
    // pay for it; not at all when one ground layer covers the whole view.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    sky_.Use();
    Uniform3(sky_.Uniform("uRight"), cameraRight_ * (tanHalf * aspect));
    Uniform3(sky_.Uniform("uUp"), cameraUp_ * tanHalf);
    Uniform3(sky_.Uniform("uForward"), cameraForward_);
    Uniform3(sky_.Uniform("uZenith"), zenith);
    Uniform3(sky_.Uniform("uHorizon"), horizon);
    Uniform3(sky_.Uniform("uBelow"), Lerp(horizon, zenith * 0.8f, 0.35f));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

namespace {
// One drawn renderer in the instance buffer: the model matrix's top three rows,
// the normal matrix's first column and the dissolve, its other two columns, the colour.
constexpr int kInstanceFloats = 12 + 4 + 3 + 3 + 4;
}  // namespace

void Renderer::DrawMeshes(std::vector<MeshItem>& items, bool transparent) {
    if (items.empty()) return;
    // Opaque: one instanced draw per mesh (and shader and winding), nearest
    // first inside it. See-through: strictly far to near.
    if (transparent) {
        std::sort(items.begin(), items.end(), [](const MeshItem& a, const MeshItem& b) { return a.depth > b.depth; });
    } else {
        std::sort(items.begin(), items.end(), [](const MeshItem& a, const MeshItem& b) {
            const bool da = a.dissolve > 0, db = b.dissolve > 0;
            if (da != db) return db;
            if (a.layer != b.layer) return b.layer;
            if (a.mesh != b.mesh) return a.mesh < b.mesh;
            if (a.rectangle != b.rectangle) return b.rectangle;
            if (a.mirrored != b.mirrored) return b.mirrored;
            if (a.outline != b.outline) return b.outline;
            return a.depth < b.depth;
        });
    }
    instances_.clear();
    for (const MeshItem& item : items) {
        float n[9];
        item.model.NormalMatrix(n);
        const Mat4& m = item.model;
        for (int row = 0; row < 3; ++row)
            instances_.insert(instances_.end(), {m.at(row, 0), m.at(row, 1), m.at(row, 2), m.at(row, 3)});
        instances_.insert(instances_.end(), {n[0], n[1], n[2], item.dissolve});
        instances_.insert(instances_.end(), n + 3, n + 9);
        instances_.insert(instances_.end(), {item.color.r, item.color.g, item.color.b, item.color.a});
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instances_.size() * sizeof(float)), instances_.data(), GL_STREAM_DRAW);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendEquation(GL_FUNC_ADD);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    } else {
        // Whole pixels written (the shaders keep the alpha at 0): cheaper than a masked channel.
        glDisable(GL_BLEND);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    }
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    // Runs of one mesh, winding, shader and outline: one instanced draw each.
    groups_.clear();
    for (size_t first = 0; first < items.size();) {
        const MeshItem& head = items[first];
        size_t last = first + 1;
        while (last < items.size() && items[last].mesh == head.mesh && items[last].mirrored == head.mirrored &&
               (items[last].dissolve > 0) == (head.dissolve > 0) && items[last].outline == head.outline &&
               items[last].layer == head.layer && items[last].rectangle == head.rectangle)
            ++last;
        groups_.push_back({first, last - first});
        first = last;
    }
    // Opaque runs nearest first (each by its nearest item; the dissolving ones
    // still first, the ground layers still last and the highest of them first), so
    // that early depth tests spare the pixels of what stands behind.
    if (!transparent)
        std::stable_sort(groups_.begin(), groups_.end(), [&](const Group& a, const Group& b) {
            const MeshItem &x = items[a.first], &y = items[b.first];
            const int rankX = x.dissolve > 0 ? 0 : x.layer ? 2 : 1, rankY = y.dissolve > 0 ? 0 : y.layer ? 2 : 1;
            if (rankX != rankY) return rankX < rankY;
            return x.depth < y.depth;
        });
    const ShaderProgram* current = nullptr;
    for (const Group& g : groups_) {
        const MeshItem& head = items[g.first];
        const ShaderProgram& p = head.dissolve > 0 ? meshDissolve_
                                 : head.rectangle   ? meshOneColour_
                                 : head.layer       ? meshFlat_
                                                    : mesh_;
        if (current != &p) {
            current = &p;
            p.Use();
            glUniformMatrix4fv(p.Uniform("uViewProj"), 1, GL_FALSE, viewProj_.m);
            glUniform1f(p.Uniform("uAlpha"), transparent ? 1.0f : 0.0f);
            Uniform3(p.Uniform("uLightDir"), kLightDir);
            Uniform3(p.Uniform("uLightColor"), kLightColor);
            Uniform3(p.Uniform("uSkyAmbient"), kSkyAmbient);
            Uniform3(p.Uniform("uGroundAmbient"), kGroundAmbient);
            Uniform3(p.Uniform("uRimColor"), kRimColor);
            Uniform3(p.Uniform("uCamPos"), cameraPos_);
            Uniform3(p.Uniform("uCamForward"), cameraForward_);
            Uniform3(p.Uniform("uFogColor"), fogColor_);
            glUniform2f(p.Uniform("uFog"), kFogStart, kFogEnd);
        }
        DrawGroup(items, g);
    }
    // The ground, drawn last, is many pixels for few triangles: shaded while the outlines are set up.
    if (!transparent) Flush();
    // Outlines after everything they may hide behind, so that early depth
    // tests throw away all of each hull but its rim: drawn from behind, the
    // pushed-out back faces show only round the silhouette.
    if (!transparent) {
        bool any = false;
        for (const Group& g : groups_) {
            const MeshItem& head = items[g.first];
            if (!head.outline || head.dissolve > 0) continue;
            if (!any) {
                any = true;
                outline_.Use();
                glUniformMatrix4fv(outline_.Uniform("uViewProj"), 1, GL_FALSE, viewProj_.m);
                Uniform3(outline_.Uniform("uCamPos"), cameraPos_);
                Uniform3(outline_.Uniform("uCamForward"), cameraForward_);
                Uniform3(outline_.Uniform("uFogColor"), fogColor_);
                glUniform2f(outline_.Uniform("uFog"), kFogStart, kFogEnd);
                // A pixel spans 2 tan(fov / 2) / height at unit distance; the width grows with the
                // picture, and never gets thinner than a pixel and a bit.
                const float height = float(std::max(target_.height(), 1));
                const float pixels = std::max(kOutlinePixels * height / 960.0f, kOutlineLeastPixels);
                glUniform1f(outline_.Uniform("uWidth"), pixels * 2 * tanHalfFov_ / height);
                glCullFace(GL_FRONT);
            }
            DrawGroup(items, g);
        }
        glCullFace(GL_BACK);
    }
    glBindVertexArray(0);
    glFrontFace(GL_CW);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Renderer::DrawGroup(const std::vector<MeshItem>& items, const Group& g) {
    const MeshItem& head = items[g.first];
    const GpuMesh& gpu = meshes_.Get(*head.mesh, frame_);
    if (gpu.indexCount <= 0) return;
    // Our meshes wind counter-clockwise seen from outside in a left-handed
    // world, which is clockwise on screen; a mirroring matrix turns that round.
    glFrontFace(head.mirrored ? GL_CCW : GL_CW);
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    const size_t base = g.first * kInstanceFloats * sizeof(float);
    auto attribute = [&](GLuint location, GLint size, int offsetFloats) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + size_t(offsetFloats) * sizeof(float)));
        glVertexAttribDivisor(location, 1);
    };
    for (GLuint row = 0; row < 3; ++row) attribute(3 + row, 4, int(row) * 4);
    attribute(6, 4, 12);
    attribute(7, 3, 16);
    attribute(8, 3, 19);
    attribute(9, 4, 22);
    const GLsizei count = GLsizei(g.count);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats_.drawCalls;
    stats_.meshes += int(count);
    stats_.triangles += int(count) * (gpu.indexCount / 3);
    unflushed_ += int(count) * (gpu.indexCount / 3);
    if (unflushed_ >= kFlushTriangles) Flush();
}

void Renderer::Flush() {
    unflushed_ = 0;
    if (samples_ == 1) glFlush();
}

void Renderer::DrawShadows() {
    if (blobs_.empty()) return;
    // The picture's alpha is 0 here. Blobs raise it (overlaps take the darker,
    // never add up); the same quads drawn again darken the colour by it and
    // put it back to 0, so a second overlapping blob finds nothing to darken.
    blobVertices_.clear();
    for (const Blob& b : blobs_) {
        const float y = b.centre.y + 0.02f;
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const int order[6] = {0, 1, 2, 0, 2, 3};
        for (int i : order) {
            blobVertices_.insert(blobVertices_.end(),
                                 {b.centre.x + corners[i][0] * b.radiusX, y, b.centre.z + corners[i][1] * b.radiusZ,
                                  corners[i][0], corners[i][1], b.strength});
        }
    }
    glBindVertexArray(blobVao_);
    glBindBuffer(GL_ARRAY_BUFFER, blobVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(blobVertices_.size() * sizeof(float)), blobVertices_.data(),
                 GL_STREAM_DRAW);
    const GLsizei count = GLsizei(blobVertices_.size() / 6);

    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);
    glEnable(GL_BLEND);
    glBlendEquation(GL_MAX);
    glBlendFunc(GL_ONE, GL_ONE);
    blob_.Use();
    glUniformMatrix4fv(blob_.Uniform("uViewProj"), 1, GL_FALSE, viewProj_.m);
    glUniform1f(blob_.Uniform("uDarken"), 0);
    glDrawArrays(GL_TRIANGLES, 0, count);
    glDisable(GL_POLYGON_OFFSET_FILL);

    glDisable(GL_DEPTH_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_ZERO, GL_ZERO);
    glUniform1f(blob_.Uniform("uDarken"), 1);
    Uniform3(blob_.Uniform("uShadow"), kShadowColor);
    glDrawArrays(GL_TRIANGLES, 0, count);
    glBindVertexArray(0);
    stats_.drawCalls += 2;
    stats_.shadows = int(blobs_.size());
}

template <class Place>
void Renderer::AddText(std::string_view text, Vec2 size, float fontSize, TextAnchor anchor, Color color, bool bold,
                       bool wrap, Place&& place) {
    if (fontSize <= 0 || text.empty() || color.a <= 0.002f) return;
    const float boxW = size.x / fontSize, boxH = size.y / fontSize;
    layout_.Layout(font_, text, boxW, boxH, anchor, wrap ? boxW : 0);
    const float threshold = bold ? 0.44f : 0.5f;
    for (const PlacedGlyph& g : layout_.glyphs()) {
        const Vec3 c[4] = {place(Vec2{g.x0, g.y0} * fontSize), place(Vec2{g.x1, g.y0} * fontSize),
                           place(Vec2{g.x1, g.y1} * fontSize), place(Vec2{g.x0, g.y1} * fontSize)};
        quads_.AddGlyph(c, g.glyph->u0, g.glyph->v0, g.glyph->u1, g.glyph->v1, color, threshold, kTextRim);
    }
}

void Renderer::AddLabel(const TextMesh& label, const Mat4& world) {
    // The text block sits on the object's local xy plane, read along its forward axis.
    AddText(label.text(), {0, 0}, label.characterSize, label.anchor, label.color, label.bold, false, [&](Vec2 p) {
        return world.TransformPoint(Vec3{p.x, p.y, 0});
    });
}

void Renderer::AddParticles(const ParticleSystem& ps, const Mat4& world) {
    const Shape shape = ShapeForSprite(ps.gameObject().name, Shape::Glow);
    const bool local = ps.simulationSpace == SimulationSpace::Local;
    for (const Particle& p : ps.particles()) {
        const Vec3 at = local ? world.TransformPoint(p.position) : p.position;
        const float h = p.size * 0.5f;
        const Vec3 r = cameraRight_ * h, u = cameraUp_ * h;
        const Vec3 c[4] = {at - r - u, at + r - u, at + r + u, at - r + u};
        // Pop in quickly and fade out over the last third of the life.
        const float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
        Color col = p.color;
        col.a *= Mathf::Clamp01(life / 0.08f) * Mathf::Clamp01((1 - life) / 0.33f);
        quads_.AddShape(c, shape, col, {1, 1});
    }
}

void Renderer::AddWorldCanvas(const Canvas& canvas, const Mat4& world) {
    elements_.clear();
    canvas.CollectInDrawOrder(elements_);
    const GameObject& root = canvas.gameObject();
    for (RectTransform* rt : elements_) {
        const UiFrame f = ResolveInCanvas(*rt, root);
        const Rect r = f.rect;
        auto place = [&](Vec2 p) { return world.TransformPoint(Vec3{p.x, p.y, 0}); };
        for (const auto& c : rt->gameObject().components()) {
            if (!c->isLive()) continue;
            const std::type_info& type = TypeOf(*c);
            if (type == typeid(Image)) {
                const Image& img = static_cast<const Image&>(*c);
                Color col = img.color;
                col.a = img.EffectiveAlpha();
                if (col.a <= 0.002f) continue;
                const Vec3 q[4] = {place({r.xMin(), r.yMin()}), place({r.xMax(), r.yMin()}),
                                   place({r.xMax(), r.yMax()}), place({r.xMin(), r.yMax()})};
                quads_.AddShape(q, ShapeForSprite(img.sprite), col, {std::fabs(r.width), std::fabs(r.height)},
                                Fill{img.fillAmount(), int(img.fillMethod), img.fillOrigin, img.fillClockwise});
            } else if (type == typeid(Text)) {
                const Text& txt = static_cast<const Text&>(*c);
                Color col = txt.color;
                col.a = txt.EffectiveAlpha();
                const Vec2 origin = r.min();
                AddText(txt.text(), r.size(), float(txt.fontSize) * f.unit.y, txt.alignment, col, txt.bold, true,
                        [&](Vec2 p) { return place(origin + p); });
            }
        }
    }
}

void Renderer::DrawWorldQuads() {
    quads_.Clear();
    for (const Placed& l : labels_) AddLabel(*static_cast<const TextMesh*>(l.what), l.world);
    for (const Placed& c : worldCanvases_) AddWorldCanvas(*static_cast<const Canvas*>(c.what), c.world);
    for (const Placed& p : particles_) AddParticles(*static_cast<const ParticleSystem*>(p.what), p.world);
    if (quads_.quadCount() == 0) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    DrawQuads(viewProj_);
}

void Renderer::DrawQuads(const Mat4& matrix) {
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, font_.texture());
    quads_.Upload();
    for (const QuadBatch::Run& run : quads_.runs()) {
        ShaderProgram& p = quadPrograms_.at(size_t(run.kind + 1));
        // Each kind's program is built the first time that kind is drawn.
        if (!p.id()) {
            const std::string kind = run.kind < 0 ? "glyphs" : "shape " + std::to_string(run.kind);
            p.Build(("quad (" + kind + ")").c_str(), shaders::kQuadVertex,
                    WithDefine(shaders::kQuadFragment, "SHAPE " + std::to_string(run.kind)).c_str());
        }
        p.Use();
        glUniformMatrix4fv(p.Uniform("uMatrix"), 1, GL_FALSE, matrix.m);
        glUniform1i(p.Uniform("uAtlas"), 0);
        quads_.DrawRun(run);
        ++stats_.drawCalls;
    }
    stats_.quads += int(quads_.quadCount());
}

// ---- interface ----

void Renderer::AddScreenCanvas(const Canvas& canvas) {
    elements_.clear();
    canvas.CollectInDrawOrder(elements_);
    for (RectTransform* rt : elements_) {
        const GameObject& o = rt->gameObject();
        const Image* img = nullptr;
        const Text* txt = nullptr;
        for (const auto& c : o.components()) {
            if (!c->isLive()) continue;
            const std::type_info& type = TypeOf(*c);
            if (type == typeid(Image)) img = static_cast<const Image*>(c.get());
            if (type == typeid(Text)) txt = static_cast<const Text*>(c.get());
        }
        if (!img && !txt) continue;
        const Rect r = rt->ScreenRect();
        bool turned = false;
        Affine2 turn = ScreenTurn(*rt, turned);
        // The pressed button and all on it sink a little about its middle.
        const Button* button = nullptr;
        if (pressed_)
            for (const Transform* t = &o.transform(); t && !button; t = t->parent())
                if (&t->gameObject() == &pressed_->gameObject()) button = pressed_;
        float shade = 1;
        if (button) {
            const RectTransform* br = button->gameObject().GetComponent<RectTransform>();
            const Vec2 c = br ? br->ScreenRect().center() : r.center();
            turn = turn.then({kPressedScale, 0, c.x * (1 - kPressedScale), 0, kPressedScale, c.y * (1 - kPressedScale)});
            turned = true;
            shade = kPressedShade;
        }
        auto place = [&](Vec2 p) {
            const Vec2 q = turned ? turn(p) : p;
            return Vec3{q.x, q.y, 0};
        };
        if (img) {
            Color col = img->color;
            col.a = img->EffectiveAlpha();
            col.r *= shade, col.g *= shade, col.b *= shade;
            const Shape shape = ShapeForSprite(img->sprite);
            if ((shape == Shape::VibrationOff || shape == Shape::SpeakerOff) && img->color.a > 0.002f)
                col.a = col.a / img->color.a * std::max(img->color.a, kOffIconAlpha);
            if (col.a > 0.002f) {
                Rect box = r;
                if (img->preserveAspect && shape != Shape::Rect) {
                    // Our pictures are square: fit one in the middle.
                    const float side = std::min(std::fabs(r.width), std::fabs(r.height));
                    const Vec2 c = r.center();
                    box = Rect{c.x - side * 0.5f, c.y - side * 0.5f, side, side};
                }
                const Vec3 q[4] = {place({box.xMin(), box.yMin()}), place({box.xMax(), box.yMin()}),
                                   place({box.xMax(), box.yMax()}), place({box.xMin(), box.yMax()})};
                quads_.AddShape(q, shape, col, {std::fabs(box.width), std::fabs(box.height)},
                                Fill{img->fillAmount(), int(img->fillMethod), img->fillOrigin, img->fillClockwise});
            }
        }
        if (txt) {
            Color col = txt->color;
            col.a = txt->EffectiveAlpha();
            col.r *= shade, col.g *= shade, col.b *= shade;
            const float fontPx = float(txt->fontSize) * rt->PixelsPerUnit().y;
            const Vec2 origin = r.min();
            AddText(txt->text(), {std::fabs(r.width), std::fabs(r.height)}, fontPx, txt->alignment, col, txt->bold,
                    true, [&](Vec2 p) { return place(origin + p); });
        }
    }
}

void Renderer::DrawInterface() {
    quads_.Clear();
    for (const Canvas* c : screenCanvases_) AddScreenCanvas(*c);
    if (quads_.quadCount() == 0) return;
    const Screen& s = Screen::Current();
    // Game pixels, origin bottom-left, onto the whole picture.
    Mat4 ortho;
    ortho.at(0, 0) = 2.0f / float(std::max(s.width, 1));
    ortho.at(1, 1) = 2.0f / float(std::max(s.height, 1));
    ortho.at(0, 3) = -1;
    ortho.at(1, 3) = -1;
    glDisable(GL_DEPTH_TEST);
    DrawQuads(ortho);
}

}  // namespace bloom::render
